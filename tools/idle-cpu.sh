#!/bin/sh
# The share of one core the desktop program takes while its menu sits idle in a window: the
# program is started, left RAMP seconds for the cars to drive in, then its user and system time
# over SECONDS of wall time are read from /proc. Needs a display (e.g. Xvfb :99 & DISPLAY=:99);
# software drawing under Xvfb is as modest as a machine gets with LP_NUM_THREADS=2.
#   tools/idle-cpu.sh [-b PROGRAM] [-s WxH] [-t SECONDS] [-r RAMP] [-n RUNS] [-- extra options]
# Prints one line a run ("run 1: 2.41 % of a core") and the median and range of the runs.
set -eu
program=build/release/app/glimmora
size=1024x768
seconds=30
ramp=7
runs=3
while getopts b:s:t:r:n: flag; do
  case "$flag" in
    b) program=$OPTARG ;;
    s) size=$OPTARG ;;
    t) seconds=$OPTARG ;;
    r) ramp=$OPTARG ;;
    n) runs=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ -n "${DISPLAY:-}" ] || { echo "idle-cpu: no DISPLAY (start Xvfb first)" >&2; exit 2; }
export LP_NUM_THREADS="${LP_NUM_THREADS:-2}"
ticks=$(getconf CLK_TCK)

# utime + stime of a process, in clock ticks (fields 14 and 15, after the name in brackets).
cpu_ticks() {
  sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'
}

results=""
run=1
starts=0
while [ "$run" -le "$runs" ]; do
  starts=$((starts + 1))
  [ "$starts" -le $((runs * 3)) ] || { echo "idle-cpu: the program keeps ending early" >&2; exit 1; }
  "$program" --size "$size" --mute "$@" >/dev/null 2>&1 &
  pid=$!
  sleep "$ramp"
  if [ ! -e "/proc/$pid/stat" ]; then
    wait "$pid" 2>/dev/null || true
    echo "run $run: the program ended before it was measured; started again" >&2
    continue
  fi
  before=$(cpu_ticks "$pid")
  sleep "$seconds"
  after=$(cpu_ticks "$pid")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  share=$(awk -v a="$after" -v b="$before" -v t="$ticks" -v s="$seconds" 'BEGIN { printf "%.2f", (a - b) / t / s * 100 }')
  echo "run $run: $share % of a core"
  results="$results $share"
  run=$((run + 1))
done
echo "$results" | tr ' ' '\n' | grep . | sort -n | awk '
  { v[NR] = $1 }
  END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2;
        printf "median %.2f %% of a core, range %.2f-%.2f, %d runs\n", m, v[1], v[NR], NR }'
