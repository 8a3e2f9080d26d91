#!/usr/bin/env bash
# The program's memory over many automatic runs: plays RUNS automatic runs (one test of one run
# each, over levels 1 to 10 in turn, so that every tenth run plays the same level) under Xvfb
# and prints the resident size at the end of every run, then the growth of its anonymous part
# (the heap and the GL driver's memory; the file pages a busy machine takes back are left out)
# from the tenth run to the last. Run by hand, from the repository:
#     bench/autotest-memory.sh [RUNS] [BUILD]      (100 and build by default)
# QS_MEMORY_WRAP runs the program under a tool, e.g. QS_MEMORY_WRAP="heaptrack -o /tmp/qs".
# The bound: the last run ends within 2 MB of the tenth (exit status 1 when it does not). One
# more run is played than asked for, so that the last run asked for ends while the program runs.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-100}
build=$(realpath "${2:-build}")
levels=(1 2 3 4 5 6 7 8 9 10)

work=$(mktemp -d "${TMPDIR:-/tmp}/qs-memory-XXXXXX")
trap 'rm -rf "$work"' EXIT
user="$work/xdg/Brimlow/Quillstream"
mkdir -p "$work/run" "$user"
cp -r "$build/data" "$work/run/data"
{
    echo "Enabled=1"
    for ((i = 0; i <= runs; ++i)); do
        printf '<AutoTest>\n{\n   Level={ %d, 0 }\n   Runs=1\n}\n' "${levels[i % ${#levels[@]}]}"
    done
} >"$user/autotests.desc"

# The program writes its process id first, so that its memory can be read by that id alone.
cd "$work/run"
XDG_DATA_HOME="$work/xdg" SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1920x1080x24" \
    sh -c 'echo $$ > "$0"; exec ${QS_MEMORY_WRAP:-} "$1"' "$work/pid" "$build/Quillstream" \
    >"$work/game.log" 2>&1 &
runner=$!
while [[ ! -s "$work/pid" ]] && kill -0 "$runner" 2>/dev/null; do
    sleep 0.2
done
pid=$(cat "$work/pid")

# Resident size and its anonymous part (the heap and the driver's memory) in kB.
rss_kb() {
    awk '/^VmRSS:/ { rss = $2 } /^RssAnon:/ { anon = $2 } END { print rss + 0, anon + 0 }' \
        "/proc/$pid/status" 2>/dev/null || echo 0 0
}

# A run has ended when its test's result file appears (each test plays one run).
seen=0
declare -a sizes=() anons=()
while kill -0 "$runner" 2>/dev/null; do
    done_runs=$(find "$user" -maxdepth 1 -name 'autotest_*.txt' | wc -l)
    while ((seen < done_runs)); do
        seen=$((seen + 1))
        read -r size anon < <(rss_kb)
        sizes+=("$size")
        anons+=("$anon")
        printf 'run %3d  level %2d  rss %8d kB  anonymous %8d kB\n' "$seen" \
            "${levels[(seen - 1) % ${#levels[@]}]}" "$size" "$anon"
    done
    sleep 0.2
done
wait "$runner" || true

if ((${#sizes[@]} < 10)); then
    echo "only ${#sizes[@]} runs ended; the log:" >&2
    tail -20 "$work/game.log" >&2
    exit 2
fi
# The last run asked for, or the last one measured while the program still ran.
last_run=$((${#sizes[@]} < runs ? ${#sizes[@]} : runs))
while ((last_run > 10 && anons[last_run - 1] == 0)); do
    last_run=$((last_run - 1))
done
growth=$((anons[last_run - 1] - anons[9]))
echo "anonymous: run 10 ${anons[9]} kB, run ${last_run} ${anons[last_run - 1]} kB," \
    "growth ${growth} kB; resident: run 10 ${sizes[9]} kB, run ${last_run} ${sizes[last_run - 1]} kB"
((growth <= 2048))
