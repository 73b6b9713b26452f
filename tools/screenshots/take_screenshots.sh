#!/usr/bin/env bash
# Retakes the pictures in docs/screenshots/ with the real game, headless, from a fresh data folder.
# Usage (from anywhere, after a build): tools/screenshots/take_screenshots.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root"
mkdir -p docs/screenshots
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
DENTWORK_DATA_DIR="$data" ./build/dentwork --headless --script tools/screenshots/take_screenshots.dws
