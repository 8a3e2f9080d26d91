#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz and runs each for a short while
# (QS_FUZZ_SECONDS, 30 by default) on a seed corpus made from content/. A crash fails the run;
# its input is kept in build-fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${QS_FUZZ_SECONDS:-30}
build=build-fuzz
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DQS_FUZZ=ON -DQS_BUILD_TESTS=OFF \
    "-DCMAKE_C_FLAGS=$flags" "-DCMAKE_CXX_FLAGS=$flags" >/dev/null
cmake --build "$build" --target desc_fuzz wide_text_fuzz image_decode_fuzz level_fuzz skeletal_fuzz \
    qs_content

# Seeds: the plain sources for the desc parser, the built files (UTF-16 tables, scrambled descs)
# for the decoders.
rm -rf "$build/data"
ASAN_OPTIONS=detect_leaks=0 "$build/qs_content" build content "$build/data"
mkdir -p "$build/corpus/desc" "$build/corpus/wide" "$build/corpus/image" "$build/corpus/level" \
    "$build/corpus/skeletal" "$build/artifacts"
find content -type f -exec cp {} "$build/corpus/desc/" \;
find "$build/data" -type f -exec cp {} "$build/corpus/wide/" \;
# Images: the test fixtures and the small pictures the builder draws.
cp tests/fixtures/images/* "$build/corpus/image/"
find "$build/data" -type f \( -name '*.png' -o -name '*.jpg' -o -name '*.webp' -o -name '*.pvr' \) \
    -size -64k -exec cp {} "$build/corpus/image/" \;
find content/levels tests/fixtures/levels -name "*.lvl" -exec cp {} "$build/corpus/level/" \; 2>/dev/null || true
# Skeletons and atlases: the hand-written fixtures and the builder's samples.
cp tests/fixtures/skeletal/* "$build/corpus/skeletal/"
find "$build/data" -type f \( -name '*.json' -o -name '*.atlas' \) -exec cp {} "$build/corpus/skeletal/" \;

run() {
    local target=$1 corpus=$2
    echo "-- $target for ${seconds}s"
    UBSAN_OPTIONS=print_stacktrace=1 "$build/fuzz/$target" \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
        -artifact_prefix="$build/artifacts/$target-" -print_final_stats=0 "$corpus" \
        >"$build/$target.log" 2>&1 || { tail -n 60 "$build/$target.log"; return 1; }
    grep -E "^Done|#[0-9]+ *DONE" "$build/$target.log" | tail -n 1 || true
}

run desc_fuzz "$build/corpus/desc"
run wide_text_fuzz "$build/corpus/wide"
run image_decode_fuzz "$build/corpus/image"
run level_fuzz "$build/corpus/level"
run skeletal_fuzz "$build/corpus/skeletal"
