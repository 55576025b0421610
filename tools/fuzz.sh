#!/usr/bin/env bash
# Builds the particle loader's fuzz target with clang and libFuzzer and runs it for SECONDS
# (default 60), seeded with the game's own particle files and the loader's test fixtures.
# Fails on any crash, sanitizer report, hang (one input past 10 s), memory past 2 GiB or leak.
#   tools/fuzz.sh [SECONDS]
# Needs clang++ with libFuzzer (Debian: clang libclang-rt-dev) and the game's asset folder,
# built here when missing. The corpus grows in build/fuzz/corpus; a failing input is saved
# in build/fuzz/artifacts/ and can be replayed: build/fuzz/particle_loader_fuzz FILE.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: tools/fuzz.sh [SECONDS]" >&2
  exit 2
fi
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

# Seeds: the particle files the game ships, as the asset build makes them.
preset="${GLIMMORA_FUZZ_PRESET:-debug}"
assets="build/$preset/assets"
if ! compgen -G "$assets/*.plist" >/dev/null; then
  cmake --preset "$preset"
  cmake --build --preset "$preset" --target glimmora_assets
fi
fixtures=tests/engine/data/particles

out=build/fuzz
cmake -S tests/fuzz -B "$out" -G Ninja -DCMAKE_CXX_COMPILER="$clang" >/dev/null
cmake --build "$out" -j 4

rm -rf "$out/seeds" "$out/textures"
mkdir -p "$out/seeds" "$out/textures" "$out/corpus" "$out/artifacts"
cp "$assets"/*.plist "$fixtures"/*.plist "$out/seeds/"
# The images the seeds name, so named textures decode real files.
cp "$fixtures"/*.png "$out/textures/"
for name in $(grep -ho '<string>[^<]*\.png</string>' "$assets"/*.plist | sed 's/<[^>]*>//g' | sort -u); do
  if [ -f "$assets/$name" ]; then cp "$assets/$name" "$out/textures/"; fi
done
echo "fuzz: $(ls "$out/seeds" | wc -l) seeds, $(ls "$out/corpus" | wc -l) inputs in the corpus, $seconds s"

# Each input is written to a file; in memory that runs about twice as fast as on disk.
scratch="${TMPDIR:-/tmp}"
if [ -d /dev/shm ] && [ -w /dev/shm ]; then scratch=/dev/shm; fi
# Stderr of the target is closed (-close_fd_mask=2): every refused file logs a line. libFuzzer
# keeps its own output and the sanitizers' reports on a copy of stderr.
status=0
TMPDIR="$scratch" GLIMMORA_FUZZ_TEXTURES="$out/textures" \
ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=0" \
UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
  "$out/particle_loader_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=2048 \
    -max_len=32768 -close_fd_mask=2 -print_final_stats=1 -artifact_prefix="$out/artifacts/" \
    "$out/corpus" "$out/seeds" 2>&1 | tee "$out/last-run.log" || status=$?
if [ "$status" -ne 0 ]; then
  echo "fuzz: FAILED (exit $status); the input is in $out/artifacts/" >&2
  exit 1
fi
runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/last-run.log")
echo "fuzz: ok, $runs executions in $seconds s, $(ls "$out/corpus" | wc -l) inputs in the corpus"
