#!/usr/bin/env bash
# Installs the Debian packages the build, the asset generator and the tests need; with
# `clang`, also clang and clang-format (the clang build and tools/check-format.sh); with `fuzz`,
# clang and its libFuzzer runtime for tools/fuzz.sh.
# Does nothing when they are all present; uses sudo when not run as root.
#   tools/install-deps.sh [clang|fuzz]
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libtiff-dev libmpg123-dev
  libpugixml-dev zlib1g-dev
  libgtest-dev libbenchmark-dev
  python3 python3-pil librsvg2-bin sox lame ffmpeg fonts-dejavu-core
  dpkg-dev desktop-file-utils  # the .deb's dependency list, the desktop entry's check
  help2man lintian             # the man page made from --help, the .deb's check
)
if [ "${1:-}" = clang ]; then
  packages+=(clang clang-format)
elif [ "${1:-}" = fuzz ]; then
  # libclang-rt-dev holds libFuzzer and the sanitizer runtimes (libclang-rt-14-dev on Debian 12).
  packages+=(clang libclang-rt-dev)
elif [ $# -gt 0 ]; then
  echo "usage: tools/install-deps.sh [clang|fuzz]" >&2
  exit 2
fi

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
if [ "$(id -u)" -ne 0 ]; then as_root=(sudo); fi
# Through env, so the setting survives sudo's clean environment.
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
