#!/usr/bin/env bash
# Plays the browser build in three engines at once, a whole road each (a different car in
# each): headless Chromium by touch (tests/web/road.test.mjs, with the reload, the back keys and
# the page held upright), Firefox ESR by touch and WebKitGTK's MiniBrowser by mouse
# (tests/web/engine_road.test.mjs, under Xvfb); then the game's pace on displays of other rates
# (pacing.test.mjs), the page at a phone's pixel ratio of 2.625 (layout.test.mjs) and the page
# as an installed app in Chromium (install, offline and update.test.mjs). Installs what is
# missing (chromium, firefox-esr, webkit2gtk-driver, xvfb, node), the tests' npm packages as
# tests/web/package-lock.json pins them, and runs against build/web (tools/web.sh) and the
# desktop's debug build (tools/test.sh), which draws the frames the browsers' are compared
# with; then the art at the screen's density, the grown-ups' gate and the page's privacy
# (art, gate and privacy.test.mjs), then its loads that go wrong (load_errors.test.mjs). Any
# engine's failure fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."

as_root=()
if [ "$(id -u)" -ne 0 ]; then as_root=(sudo); fi
missing=()
for package in chromium firefox-esr webkit2gtk-driver xvfb; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
# Node may come from elsewhere than Debian: any on the PATH will do.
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

# Firefox and WebKit draw WebGL only in a window: a display of our own.
display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
pids=()
stop() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  kill "$xvfb" 2>/dev/null || true
}
trap stop EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
[ -e "/tmp/.X11-unix/X$display" ] || { echo "web-test: Xvfb did not start on :$display" >&2; exit 1; }

# The three roads side by side; each engine's failure is reported by name.
declare -A road=([chromium]="node tests/web/road.test.mjs" [firefox]="node tests/web/engine_road.test.mjs firefox 2"
  [webkit]="node tests/web/engine_road.test.mjs webkit 3")
declare -A pid_of=()
for engine in chromium firefox webkit; do
  DISPLAY=":$display" ${road[$engine]} &
  pid_of[$engine]=$!
  pids+=("$!")
done
failed=()
for engine in chromium firefox webkit; do
  wait "${pid_of[$engine]}" || failed+=("$engine")
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "web-test: the road failed in ${failed[*]}" >&2
  exit 1
fi
node tests/web/pacing.test.mjs
node tests/web/layout.test.mjs
# The page as an installed app: installable, a photo with no network, two builds in a row;
# then the art at the screen's density.
for test in install offline update art; do
  node "tests/web/$test.test.mjs"
done
# The grown-ups' gate before anything leaves the game; nothing sent anywhere, photos not lost.
for test in gate privacy; do
  node "tests/web/$test.test.mjs"
done
# A load that goes wrong says so; odd window sizes and damaged storage still start the game.
node tests/web/load_errors.test.mjs
