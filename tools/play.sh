#!/usr/bin/env bash
# Builds the game and its assets (no tests, no benchmarks: tools/test.sh builds those) and
# starts it: in a window where there is a display, else headless. Extra arguments go to the
# program (see --help). A script's screenshots go to build/screenshots/ unless the arguments
# name a --screenshot-dir.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target glimmora glimmora_assets
args=("$@")
if [[ " $* " != *" --screenshot-dir"* ]]; then
  mkdir -p build/screenshots
  args+=(--screenshot-dir build/screenshots)
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: running headless (10 s of game time; see --help for --script and --screenshot)."
  exec build/release/app/glimmora --headless --trace "${args[@]}"
fi
exec build/release/app/glimmora "${args[@]}"
