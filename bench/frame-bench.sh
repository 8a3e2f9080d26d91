#!/usr/bin/env bash
# Runs the frame benchmark as the figures are meant to be taken: under Xvfb on a 1920 x 1080
# screen (the program's window is then 1536 x 864), Mesa's software renderer with one
# rasteriser thread, no sound device. Builds it in build-bench first.
#   bench/frame-bench.sh [frames options]     the map, a level, a bare window, one layer
#   bench/frame-bench.sh first-frame [--runs N]
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ ! -f build-bench/CMakeCache.txt ]]; then
    cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQS_BUILD_BENCH=ON \
        -DQS_BUILD_TESTS=OFF >/dev/null
fi
cmake --build build-bench --target qs_frame_bench >/dev/null
uptime
LP_NUM_THREADS=1 SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1920x1080x24" \
    build-bench/bench/qs_frame_bench "$@"
