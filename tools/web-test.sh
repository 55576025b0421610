#!/usr/bin/env bash
# Plays the browser build in headless Chromium by touch (tests/web/road.test.mjs), then as an
# installed app (install, offline and update.test.mjs), then the grown-ups' gate and the page's
# privacy (gate and privacy.test.mjs): installs
# chromium and node when missing, the test's npm packages as tests/web/package-lock.json pins
# them, and runs the test against build/web (tools/web.sh) and the desktop's debug build
# (tools/test.sh), which draws the frames the browser's are compared with.
set -euo pipefail
cd "$(dirname "$0")/.."

as_root=()
if [ "$(id -u)" -ne 0 ]; then as_root=(sudo); fi
missing=()
command -v chromium >/dev/null || missing+=(chromium)
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
for needed in build/web/index.html build/web/glimmora.wasm build/debug/app/glimmora; do
  [ -e "$needed" ] || { echo "web-test: $needed is missing; run tools/web.sh and tools/test.sh first" >&2; exit 1; }
done
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
node tests/web/road.test.mjs
# The page as an installed app: installable, a photo with no network, two builds in a row;
# then the art at the screen's density.
for test in install offline update art; do
  node "tests/web/$test.test.mjs"
done
# The grown-ups' gate before anything leaves the game; nothing sent anywhere, photos not lost.
for test in gate privacy; do
  node "tests/web/$test.test.mjs"
done
