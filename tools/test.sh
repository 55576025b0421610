#!/usr/bin/env bash
# Builds Glimmora with its tests and runs every test through CTest.
# Tests run side by side, one per core this process may use (taskset counts), unless
# CTEST_PARALLEL_LEVEL says otherwise; on a shared machine CMAKE_BUILD_PARALLEL_LEVEL caps them.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake --preset debug
cmake --build --preset debug
if [[ -z "${CTEST_PARALLEL_LEVEL:-}" ]]; then
  jobs=$(nproc)
  if [[ -n "${CMAKE_BUILD_PARALLEL_LEVEL:-}" && "${CMAKE_BUILD_PARALLEL_LEVEL}" -lt "$jobs" ]]; then
    jobs=${CMAKE_BUILD_PARALLEL_LEVEL}
  fi
  export CTEST_PARALLEL_LEVEL=$jobs
fi
ctest --preset debug
