#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer and runs each for SECONDS (default 60), one
# after another, or side by side with --parallel:
#   particle_loader_fuzz  particle description files, seeded with the game's own and the
#                         loader's fixtures; named textures decode the game's particle images
#   image_decode_fuzz     image bytes decoded as a file and as embedded data, seeded with the
#                         game's images (those under 64 KiB) and the image fixtures
#   script_parser_fuzz    replay scripts, seeded with the recorded plays of the tests
#   sound_loader_fuzz     sound bytes through the effect checks and the mixer's decoders, seeded
#                         with the game's effects
#   startup_files_fuzz    user-dirs.dirs texts and photo folder names, seeded with a few of each
# A run fails on any crash, sanitizer report, hang (one input past 10 s), memory past 2 GiB,
# leak or broken promise of the target (the particle target's: no frame past its pixel bound).
#   tools/fuzz.sh [--parallel] [SECONDS] [TARGET...]
# Needs clang++ with libFuzzer (Debian: clang libclang-rt-dev) and the game's asset folder,
# built here when missing. Each target's corpus grows in build/fuzz/corpus/TARGET and its log is
# build/fuzz/TARGET.log; a failing input is saved in build/fuzz/artifacts/TARGET/ and can be
# replayed: build/fuzz/TARGET FILE.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  echo "usage: tools/fuzz.sh [--parallel] [SECONDS] [particle_loader_fuzz|image_decode_fuzz|script_parser_fuzz|sound_loader_fuzz|startup_files_fuzz ...]" >&2
  exit 2
}
all_targets=(particle_loader_fuzz image_decode_fuzz script_parser_fuzz sound_loader_fuzz startup_files_fuzz)
parallel=0
if [ "${1:-}" = --parallel ]; then
  parallel=1
  shift
fi
seconds=60
if [ $# -gt 0 ] && [[ "$1" =~ ^[0-9]+$ ]]; then
  seconds="$1"
  shift
fi
[[ "$seconds" =~ ^[1-9][0-9]*$ ]] || usage
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${all_targets[@]}")
for target in "${targets[@]}"; do
  [[ " ${all_targets[*]} " == *" $target "* ]] || usage
done

clang="${CXX_FUZZ:-clang++}"
if ! command -v "$clang" >/dev/null; then
  echo "fuzz: $clang not found; install it with: tools/install-deps.sh fuzz" >&2
  exit 1
fi
probe=$(mktemp)
if ! echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' |
    "$clang" -x c++ -fsanitize=fuzzer,address,undefined - -o "$probe" 2>/dev/null; then
  rm -f "$probe"
  echo "fuzz: $clang cannot link libFuzzer; install it with: tools/install-deps.sh fuzz" >&2
  exit 1
fi
rm -f "$probe"

# The game's files, as the asset build makes them.
preset="${GLIMMORA_FUZZ_PRESET:-debug}"
assets="build/$preset/assets"
if ! compgen -G "$assets/*.plist" >/dev/null; then
  cmake --preset "$preset"
  cmake --build --preset "$preset" --target glimmora_assets
fi
particles=tests/engine/data/particles
images=tests/engine/data/images

out=build/fuzz
cmake -S tests/fuzz -B "$out" -G Ninja -DCMAKE_CXX_COMPILER="$clang" >/dev/null
cmake --build "$out" -j 4

# Seeds, fresh each run; the corpus of earlier runs is kept.
rm -rf "$out/seeds" "$out/textures"
mkdir -p "$out/textures"
for target in "${all_targets[@]}"; do mkdir -p "$out/seeds/$target" "$out/corpus/$target" "$out/artifacts/$target"; done
cp "$assets"/*.plist "$particles"/*.plist "$images"/*.plist "$out/seeds/particle_loader_fuzz/"
# The images the particle seeds name, so named textures decode real files.
cp "$particles"/*.png "$particles"/*.tif "$out/textures/"
for name in $(grep -ho '<string>[^<]*\.png</string>' "$assets"/*.plist | sed 's/<[^>]*>//g' | sort -u); do
  if [ -f "$assets/$name" ]; then cp "$assets/$name" "$out/textures/"; fi
done
cp "$particles"/*.png "$particles"/*.tif "$images"/*.png "$images"/*.jpg "$out/seeds/image_decode_fuzz/"
find "$assets" -maxdepth 1 \( -name '*.png' -o -name '*.jpg' \) -size -64k -exec cp {} "$out/seeds/image_decode_fuzz/" \;
cp tests/wash/data/*.script tests/app/data/*.script "$out/seeds/script_parser_fuzz/"
find "$assets" -maxdepth 1 -name '*.mp3' -size -64k -exec cp {} "$out/seeds/sound_loader_fuzz/" \;
printf 'XDG_DESKTOP_DIR="$HOME/Desktop"\nXDG_PICTURES_DIR="$HOME/Pictures"\n' >"$out/seeds/startup_files_fuzz/user-dirs"
printf '# comment\n  XDG_PICTURES_DIR = "/srv/My \\"Best\\" Shots/"\n' >"$out/seeds/startup_files_fuzz/quoted"
printf 'screenshot1.png\nscreenshot2147483647.png\nscreenshot99999999999999999999.png\nscreenshot-3.png\nscreenshot007.png\n' \
  >"$out/seeds/startup_files_fuzz/names"

max_len() {
  case "$1" in
    particle_loader_fuzz) echo 32768 ;;
    *) echo 65536 ;;
  esac
}

# Each input is written to a file; in memory that runs about twice as fast as on disk.
scratch="${TMPDIR:-/tmp}"
if [ -d /dev/shm ] && [ -w /dev/shm ]; then scratch=/dev/shm; fi

# Stderr of the target is closed (-close_fd_mask=2): every refused file logs a line. libFuzzer
# keeps its own output and the sanitizers' reports on a copy of stderr.
run_target() {
  local target="$1"
  echo "fuzz: $target: $(ls "$out/seeds/$target" | wc -l) seeds, $(ls "$out/corpus/$target" | wc -l) inputs in the corpus, $seconds s"
  TMPDIR="$scratch" GLIMMORA_FUZZ_TEXTURES="$out/textures" \
  ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=0" \
  UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
    "$out/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=2048 \
      -max_len="$(max_len "$target")" -close_fd_mask=2 -print_final_stats=1 \
      -artifact_prefix="$out/artifacts/$target/" "$out/corpus/$target" "$out/seeds/$target" >"$out/$target.log" 2>&1
}

summary() {
  local target="$1"
  local log="$out/$target.log"
  local runs cov
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  cov=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -1)
  echo "fuzz: $target ok, $runs executions in $seconds s, $cov, $(ls "$out/corpus/$target" | wc -l) inputs in the corpus"
}

failed=()
if [ "$parallel" -eq 1 ]; then
  pids=()
  for target in "${targets[@]}"; do
    run_target "$target" &
    pids+=($!)
  done
  for i in "${!targets[@]}"; do
    wait "${pids[$i]}" || failed+=("${targets[$i]}")
  done
else
  for target in "${targets[@]}"; do
    run_target "$target" || failed+=("$target")
  done
fi

for target in "${targets[@]}"; do
  if [[ " ${failed[*]} " == *" $target "* ]]; then
    tail -n 40 "$out/$target.log" >&2
    echo "fuzz: $target FAILED; the input is in $out/artifacts/$target/, the log in $out/$target.log" >&2
  else
    summary "$target"
  fi
done
[ ${#failed[@]} -eq 0 ]
