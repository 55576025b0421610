#!/usr/bin/env bash
# Builds Glimmora with its tests and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake --preset debug
cmake --build --preset debug
ctest --preset debug
