#!/usr/bin/env bash
# Builds SDL2, SDL2_mixer and Bullet for the web build from Debian's own source packages, the same
# versions the desktop build links, with emscripten (whose downloading "ports" are never used).
# Each library is built once per package version into the cache folder and reused from there.
#
#   scripts/web-deps.sh PREFIX_FILE   writes the three install prefixes, one a line, to PREFIX_FILE
#
# The cache folder is $DENTWORK_WEB_CACHE, else ~/.cache/dentwork-web. Source packages come through
# a private apt configuration that adds deb-src lines for the archive this machine already uses;
# the system's apt configuration is left alone.
set -euo pipefail

out_file=${1:?usage: web-deps.sh PREFIX_FILE}
cache=${DENTWORK_WEB_CACHE:-$HOME/.cache/dentwork-web}
jobs=${JOBS:-4}
mkdir -p "$cache"

version_of() { dpkg-query -W -f='${Version}' "$1"; }

# apt-get with its own source list (deb-src of the system's archives) and its own state folders.
private_apt() {
    local dir=$cache/apt
    if [ ! -f "$dir/ready" ]; then
        rm -rf "$dir"
        mkdir -p "$dir/lists/partial" "$dir/archives/partial" "$dir/sources.list.d"
        local found=0
        for f in /etc/apt/sources.list.d/*.sources; do
            [ -f "$f" ] || continue
            sed -e 's/^Types:.*/Types: deb-src/' "$f" >"$dir/sources.list.d/$(basename "$f")"
            found=1
        done
        if [ -f /etc/apt/sources.list ]; then
            sed -n -e 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list >"$dir/sources.list"
            [ -s "$dir/sources.list" ] && found=1
        fi
        touch "$dir/sources.list"
        [ "$found" = 1 ] || { echo "web-deps: no apt source found to add deb-src lines for" >&2; exit 1; }
        apt-get -qq -o APT::Sandbox::User=root -o Dir::Etc::SourceList="$dir/sources.list" -o Dir::Etc::SourceParts="$dir/sources.list.d" \
            -o Dir::State::Lists="$dir/lists" -o Dir::Cache="$dir" update
        touch "$dir/ready"
    fi
    apt-get -qq -o APT::Sandbox::User=root -o Dir::Etc::SourceList="$dir/sources.list" -o Dir::Etc::SourceParts="$dir/sources.list.d" \
        -o Dir::State::Lists="$dir/lists" -o Dir::Cache="$dir" "$@"
}

# Unpacks source package $1 at version $2 into a fresh folder and prints that folder.
fetch_source() {
    local work
    work=$(mktemp -d "$cache/src.XXXXXX")
    (cd "$work" && private_apt source "$1=$2" >/dev/null)
    find "$work" -mindepth 1 -maxdepth 1 -type d | head -n 1
}

build_sdl2() {
    local src=$1 prefix=$2
    emcmake cmake -S "$src" -B "$src/build-web" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF -DSDL_THREADS=OFF >/dev/null
    cmake --build "$src/build-web" -j "$jobs" >/dev/null
    cmake --install "$src/build-web" >/dev/null
}

build_mixer() {
    local src=$1 prefix=$2 sdl=$3
    # Codecs off: the game's sounds are generated or decoded by the engine itself.
    emcmake cmake -S "$src" -B "$src/build-web" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_FIND_ROOT_PATH="$sdl" -DSDL2_DIR="$sdl/lib/cmake/SDL2" -DBUILD_SHARED_LIBS=OFF \
        -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
        -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF \
        -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_INSTALL=ON >/dev/null
    cmake --build "$src/build-web" -j "$jobs" >/dev/null
    cmake --install "$src/build-web" >/dev/null
}

build_bullet() {
    local src=$1 prefix=$2
    # Only the three libraries the game links, in single precision.
    emcmake cmake -S "$src" -B "$src/build-web" -DCMAKE_BUILD_TYPE=Release -DUSE_DOUBLE_PRECISION=OFF \
        -DBUILD_SHARED_LIBS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
        -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF \
        -DINSTALL_LIBS=OFF >/dev/null
    cmake --build "$src/build-web" -j "$jobs" --target BulletDynamics BulletCollision LinearMath >/dev/null
    mkdir -p "$prefix/lib" "$prefix/include/bullet"
    find "$src/build-web" -name 'lib*.a' \( -name 'libBulletDynamics*' -o -name 'libBulletCollision*' \
        -o -name 'libLinearMath*' \) -exec cp {} "$prefix/lib/" \;
    (cd "$src/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
}

# Builds library $1 (source package $2, version of host package $3) unless it is cached; prints
# its install prefix.
ensure() {
    local name=$1 source=$2 version prefix src
    version=$(version_of "$3")
    prefix=$cache/$name-$version
    if [ ! -f "$prefix/.built" ]; then
        echo "web-deps: building $name $version (once; cached in $cache)" >&2
        rm -rf "$prefix"
        src=$(fetch_source "$source" "$version")
        case $name in
            sdl2) build_sdl2 "$src" "$prefix" ;;
            sdl2-mixer) build_mixer "$src" "$prefix" "$cache/sdl2-$(version_of libsdl2-dev)" ;;
            bullet) build_bullet "$src" "$prefix" ;;
        esac
        rm -rf "$(dirname "$src")"
        touch "$prefix/.built"
    fi
    echo "$prefix"
}

{
    ensure sdl2 libsdl2 libsdl2-dev
    ensure sdl2-mixer libsdl2-mixer libsdl2-mixer-dev
    ensure bullet bullet libbullet-dev
} >"$out_file.tmp"
mv "$out_file.tmp" "$out_file"
