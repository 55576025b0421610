#!/usr/bin/env bash
# Builds Glimmora for the browser into build/web/ (index.html, glimmora.js, glimmora.wasm and
# the packed assets in glimmora.data).
#
# Installs the Debian packages it needs (emscripten and the asset generator's tools), builds
# SDL2, SDL2_image, SDL2_mixer, zlib and pugixml from their Debian source packages with
# emscripten, once, into a cache folder (GLIMMORA_WEB_CACHE, default build/web-deps), then the
# game through the CMake preset `web`.
#   tools/web.sh            the dependencies when missing, then the game
#   tools/web.sh --deps     the dependencies only
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
cache=${GLIMMORA_WEB_CACHE:-$root/build/web-deps}
prefix=$cache/prefix
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-4}

mode=all
case "${1:-}" in
  "") ;;
  --deps) mode=deps ;;
  *) echo "usage: tools/web.sh [--deps]" >&2; exit 2 ;;
esac

as_root=()
if [ "$(id -u)" -ne 0 ]; then as_root=(sudo); fi
apt_get() { "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "$@"; }

install_packages() {
  local packages=(emscripten cmake ninja-build pkg-config dpkg-dev
    python3 python3-pil librsvg2-bin sox lame fonts-dejavu-core optipng)
  local missing=() package
  for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  apt_get update -q
  apt_get install -y -q --no-install-recommends "${missing[@]}"
}

# `apt-get source` needs a deb-src entry for the suite the machine runs.
source_list=/etc/apt/sources.list.d/glimmora-deb-src.sources
ensure_deb_src() {
  if grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    return 0
  fi
  local suite
  suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
  echo "Adding a deb-src entry for $suite: $source_list"
  printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$suite" | "${as_root[@]}" tee "$source_list" >/dev/null
  apt_get update -q
}

# Unpacks Debian's source of package $1 under $cache/src and prints its folder.
unpack_source() {
  local package=$1 folder
  mkdir -p "$cache/src"
  folder=$(find "$cache/src" -maxdepth 1 -mindepth 1 -type d -name "$2-*" | head -n 1)
  if [ -z "$folder" ]; then
    (cd "$cache/src" && apt-get source -q "$package" >&2)
    folder=$(find "$cache/src" -maxdepth 1 -mindepth 1 -type d -name "$2-*" | head -n 1)
  fi
  [ -n "$folder" ] || { echo "web: no source folder for $package" >&2; exit 1; }
  echo "$folder"
}

# Builds one CMake project from its Debian source into the prefix, once: $1 Debian source
# package, $2 the unpacked folder's name stem, then the project's own CMake settings.
build_dependency() {
  local package=$1 stem=$2
  shift 2
  local stamp=$prefix/.built-$package
  [ -f "$stamp" ] && return 0
  local source build
  source=$(unpack_source "$package" "$stem")
  build=$cache/build/$package
  rm -rf "$build"
  echo "web: building $package from $source"
  emcmake cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$cache/build/$package.log"
  cmake --build "$build" -j "$jobs" >>"$cache/build/$package.log"
  cmake --install "$build" >>"$cache/build/$package.log"
  touch "$stamp"
}

# zlib's CMake project wants Windows files Debian's source leaves out: its own configure
# script builds the static library.
build_zlib() {
  local stamp=$prefix/.built-zlib
  [ -f "$stamp" ] && return 0
  local source build
  source=$(unpack_source zlib zlib)
  build=$cache/build/zlib
  rm -rf "$build"
  cp -r "$source" "$build"
  echo "web: building zlib from $source"
  (cd "$build" && emconfigure ./configure --static --prefix="$prefix" &&
    emmake make -j "$jobs" install) >"$cache/build/zlib.log" 2>&1
  touch "$stamp"
}

build_dependencies() {
  mkdir -p "$cache/build" "$prefix"
  # emcmake cross-compiles: pkg-config must see only what is built for the browser.
  export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig
  build_zlib
  build_dependency pugixml pugixml -DPUGIXML_BUILD_TESTS=OFF
  build_dependency libsdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
  build_dependency libsdl2-image libsdl2-image -DSDL2IMAGE_BACKEND_STB=ON \
    -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
    -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
    -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF \
    -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON
  build_dependency libsdl2-mixer libsdl2-mixer -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF \
    -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_WAVE=ON
}

install_packages
ensure_deb_src
build_dependencies
[ "$mode" = deps ] && exit 0

cmake --preset web -DGLIMMORA_WEB_DEPS="$prefix"
cmake --build --preset web
echo "web: the page is in build/web/ (serve it with: node tools/serve-web.mjs)"
