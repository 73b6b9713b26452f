#!/usr/bin/env bash
# The web build (WebAssembly on WebGL 2 for phone browsers).
#
#   scripts/web.sh build DIR    installs emscripten when missing, builds the libraries once (cached),
#                               then the game into DIR
#   scripts/web.sh test DIR     builds, then runs the smoke test in headless Chromium
#   scripts/web.sh bench DIR    builds, then reports the frame time of a run in headless Chromium
#
# On a machine where emscripten cannot be installed, `test` says so and skips instead of failing.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:?usage: web.sh build|test|bench DIR}
build=${2:-build-web}
jobs=${JOBS:-$(nproc)}
cache=${DENTWORK_WEB_CACHE:-$HOME/.cache/dentwork-web}
export DENTWORK_WEB_CACHE=$cache
# Debian's emscripten finds its acorn in the shared node modules folder.
export NODE_PATH=/usr/share/nodejs

packages=(emscripten node-acorn dpkg-dev)
[ "$mode" = build ] || packages+=(chromium)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# node and npm may come from elsewhere than Debian's packages; only their commands matter.
if [ "$mode" != build ]; then
    command -v node >/dev/null || missing+=(nodejs)
    command -v npm >/dev/null || missing+=(npm)
fi
if [ ${#missing[@]} -gt 0 ]; then
    echo "web: installing ${missing[*]}"
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    if ! { "${sudo_cmd[@]}" apt-get update -qq &&
           DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
               "${missing[@]}" >/dev/null; }; then
        if [ "$mode" = test ]; then
            echo "web: SKIPPED: emscripten or chromium cannot be installed on this machine (${missing[*]})"
            exit 0
        fi
        echo "web: cannot install ${missing[*]}" >&2
        exit 1
    fi
fi

JOBS=$jobs bash scripts/web-deps.sh "$cache/prefixes.txt"
emcmake cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=${WEB_OPT_FLAGS:--O2 -DNDEBUG}" \
    -DDW_WEB_PREFIXES="$cache/prefixes.txt" -DDW_WERROR=ON >/dev/null
cmake --build "$build" -j "$jobs"

if [ "$mode" != build ]; then
    if [ ! -d "$cache/npm/node_modules/chrome-remote-interface" ]; then
        mkdir -p "$cache/npm"
        (cd "$cache/npm" && npm install --no-audit --no-fund --silent chrome-remote-interface@0.33 >/dev/null)
    fi
    export DENTWORK_WEB_NODE_MODULES=$cache/npm/node_modules
    if [ "$mode" = test ]; then
        node web/test/smoke.mjs "$build" tests/e2e
    else
        node web/test/frame-bench.mjs "$build"
    fi
fi
