#!/usr/bin/env bash
# Writes the two short MP3s that tests/engine/audio_sdl_backend.cpp plays (needs sox and lame).
set -euo pipefail
cd "$(dirname "$0")"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
sox -n -r 22050 -c 1 -b 16 "$scratch/blip.wav" synth 0.25 sine 880 fade 0.01 0.25 0.05 vol 0.5
sox -n -r 22050 -c 1 -b 16 "$scratch/hum.wav" synth 0.5 sine 220 vol 0.3
lame --quiet -b 32 -m m "$scratch/blip.wav" blip.mp3
lame --quiet -b 32 -m m "$scratch/hum.wav" hum.mp3
