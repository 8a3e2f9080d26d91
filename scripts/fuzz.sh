#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/*Fuzz.cpp) with clang in build-fuzz and runs them side by
# side for a short while (QS_FUZZ_SECONDS, 30 by default), each on the seed corpus its
# "Fuzz seeds:" line names ("dir" or "dir:pattern"; "data" is the data folder built here).
# A crash fails the run; its input is kept in build-fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${QS_FUZZ_SECONDS:-30}
build=build-fuzz
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"

targets=()
for source in fuzz/*Fuzz.cpp; do
    stem=$(basename "$source" .cpp)
    stem=${stem%Fuzz}
    targets+=("$(echo "$stem" | sed -E 's/([a-z0-9])([A-Z])/\1_\2/g' | tr 'A-Z' 'a-z')_fuzz")
done

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DQS_FUZZ=ON -DQS_BUILD_TESTS=OFF \
    "-DCMAKE_C_FLAGS=$flags" "-DCMAKE_CXX_FLAGS=$flags" >/dev/null
cmake --build "$build" --target "${targets[@]}" qs_content

rm -rf "$build/data" "$build/corpus"
ASAN_OPTIONS=detect_leaks=0 "$build/qs_content" build content "$build/data"
mkdir -p "$build/artifacts"

# Copies the seeds of one "Fuzz seeds:" line into a corpus folder (small files only).
seed() {
    local corpus=$1 entry dir pattern
    shift
    mkdir -p "$corpus"
    for entry in "$@"; do
        dir=${entry%%:*}
        pattern='*'
        [[ "$entry" == *:* ]] && pattern=${entry#*:}
        [[ "$dir" == data ]] && dir="$build/data"
        [[ -d "$dir" ]] || continue
        find "$dir" -type f -name "$pattern" -size -64k -exec cp {} "$corpus/" \;
    done
}

pids=()
i=0
for source in fuzz/*Fuzz.cpp; do
    target=${targets[$i]}
    i=$((i + 1))
    read -ra entries <<<"$(sed -n 's|^// Fuzz seeds: ||p' "$source")"
    seed "$build/corpus/$target" "${entries[@]}"
    # Without allocation stacks the sanitizer's own records stay small on long runs.
    ASAN_OPTIONS=malloc_context_size=0 UBSAN_OPTIONS=print_stacktrace=1 "$build/fuzz/$target" \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
        -artifact_prefix="$build/artifacts/$target-" -print_final_stats=0 \
        "$build/corpus/$target" >"$build/$target.log" 2>&1 &
    pids+=($!)
done

failed=0
for j in "${!pids[@]}"; do
    target=${targets[$j]}
    if wait "${pids[$j]}"; then
        echo "-- $target: $(grep -E '^Done' "$build/$target.log" | tail -n 1)"
    else
        echo "-- $target FAILED"
        tail -n 60 "$build/$target.log"
        failed=1
    fi
done
exit $failed
