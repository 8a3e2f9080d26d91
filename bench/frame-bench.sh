#!/usr/bin/env bash
# Runs the frame benchmark as the figures are meant to be taken: under Xvfb on a 1920 x 1080
# screen (the program's window is then 1536 x 864), Mesa's software renderer with one
# rasteriser thread, no sound device. Builds it in build-bench first.
#   bench/frame-bench.sh [--screen WxH] [frames options]     the map, a level, a bare window,
#                                                            one layer
#   bench/frame-bench.sh [--screen WxH] first-frame [--runs N]
# The window is four fifths of the screen: --screen 2400x1350 gives a 1920 x 1080 window.
set -euo pipefail
cd "$(dirname "$0")/.."
screen=1920x1080
if [[ "${1:-}" == "--screen" ]]; then
    screen=$2
    shift 2
fi
if [[ ! -f build-bench/CMakeCache.txt ]]; then
    cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQS_BUILD_BENCH=ON \
        -DQS_BUILD_TESTS=OFF >/dev/null
fi
cmake --build build-bench -j 3 --target qs_frame_bench >/dev/null
uptime
LP_NUM_THREADS=1 SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 ${screen}x24" \
    build-bench/bench/qs_frame_bench "$@"
