#!/usr/bin/env bash
# Plays the shipped chain levels with the game's automatic mode and prints, per level, how often
# the automatic player won, its star counts and its median final score against the thresholds.
# A maintainer's tool for balancing levels; ./check does not run it.
#
#   scripts/level-balance.sh [-r runs] [-s first seed] [-p percent] [-j jobs] [level ...]
#
#   -r  runs per level (5), each with its own seed: first seed, first seed + 1, ...
#   -s  the first seed (1); the same seeds deal the same boards and play the same runs
#   -p  GoodHintsPctg of the runs (0: always the board's best move; higher plays looser)
#   -j  runs played side by side (the number of processors)
#   level: "3" for level003.lvl, "9b" for level009branch.lvl; all shipped chain levels by default
#
# The runs are the program's own automatic tests, played by build/qs_autoplay without a window
# at 60 frames a second, game time included (so timed levels count the time a player's screen
# would), with the moves left converted at the end as in a real game. The build folder is build/
# (or QS_BUILD_DIR); it is configured and built when needed.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=5
first=1
percent=0
parallel=$(nproc)
while getopts "r:s:p:j:h" option; do
    case $option in
    r) runs=$OPTARG ;;
    s) first=$OPTARG ;;
    p) percent=$OPTARG ;;
    j) parallel=$OPTARG ;;
    *)
        sed -n '6,12p' "$0"
        exit 2
        ;;
    esac
done
shift $((OPTIND - 1))
build=${QS_BUILD_DIR:-build}

if [[ ! -f $build/build.ninja ]]; then
    launcher=()
    if command -v ccache >/dev/null; then
        launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    fi
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
fi
cmake --build "$build" --target qs_autoplay data >/dev/null

# The levels: "number kind file".
levels=()
if (($# == 0)); then
    for file in content/levels/level[0-9][0-9][0-9].lvl content/levels/level[0-9][0-9][0-9]branch.lvl; do
        [[ -f $file ]] || continue
        name=$(basename "$file" .lvl)
        number=$((10#${name:5:3}))
        [[ $name == *branch ]] && levels+=("$number 2 $file") || levels+=("$number 0 $file")
    done
else
    for arg in "$@"; do
        number=$((10#${arg%b}))
        if [[ $arg == *b ]]; then
            levels+=("$number 2 content/levels/$(printf 'level%03dbranch.lvl' "$number")")
        else
            levels+=("$number 0 content/levels/$(printf 'level%03d.lvl' "$number")")
        fi
        file=${levels[-1]##* }
        [[ -f $file ]] || { echo "no level file $file" >&2; exit 2; }
    done
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One run of a level with a seed; its result line goes to $work/<level>/<seed>.line.
play_run() {
    local index=$1 number=$2 kind=$3 seed=$4
    local user=$work/$index/$seed
    mkdir -p "$user"
    printf 'Enabled=1\n<AutoTest>\n{\n   Level={ %d, %d }\n   Runs=1\n   GoodHintsPctg=%d\n   AddEndLevelBonus=1\n}\n' \
        "$number" "$kind" "$percent" >"$user/autotests.desc"
    if "$build/qs_autoplay" "$build/data" "$user" "$seed" >"$user/log.txt" 2>&1; then
        find "$user" -maxdepth 1 -name 'autotest_*.txt' -exec sed -n '2p' {} \; | tr -d '\r' \
            >"$work/$index/$seed.line"
    fi
}

# The value of a key of the <Level> block (the expert block after it is not read).
level_key() {
    awk -v key="$2" '/^<LevelExpert>/ { exit }
        { line = $0; sub(/^[ \t]+/, "", line) }
        index(line, key "=") == 1 { print substr(line, length(key) + 2); exit }' "$1"
}

index=0
for entry in "${levels[@]}"; do
    read -r number kind file <<<"$entry"
    for ((seed = first; seed < first + runs; seed++)); do
        while (($(jobs -rp | wc -l) >= parallel)); do
            wait -n || true
        done
        play_run "$index" "$number" "$kind" "$seed" &
    done
    index=$((index + 1))
done
wait

echo "Automatic play: $runs runs per level (seeds $first to $((first + runs - 1))), GoodHintsPctg $percent"
printf '%-15s %4s %-9s %7s %3s %3s %3s %3s %7s %5s  %6s %6s %6s\n' level mode limit won 0* 1* 2* 3* \
    score goal@ 1star 2star 3star
index=0
for entry in "${levels[@]}"; do
    read -r number kind file <<<"$entry"
    name=$(basename "$file" .lvl)
    moves=$(level_key "$file" FullMoves)
    time=$(level_key "$file" FullTime)
    # A won run keeps at least one star: the level end raises its score to the first star.
    cat "$work/$index"/*.line 2>/dev/null | awk -F '\t' -v name="$name" -v runs="$runs" \
        -v mode="$(level_key "$file" Mode)" -v limit="${moves:+$moves moves}${time:+$time s}" \
        -v c="$(level_key "$file" CompleteScore)" -v s="$(level_key "$file" SilverScore)" \
        -v g="$(level_key "$file" GoldScore)" '
        function median(list, size,   i, j, t) {
            for (i = 2; i <= size; i++)
                for (j = i; j > 1 && list[j - 1] > list[j]; j--) {
                    t = list[j]; list[j] = list[j - 1]; list[j - 1] = t
                }
            return size == 0 ? "-" : list[int((size + 1) / 2)]
        }
        {
            n++
            won = $7 != -1
            stars = won ? ($4 >= g + 0 ? 3 : $4 >= s + 0 ? 2 : 1) : 0
            wins += won
            count[stars]++
            score[n] = $4
            if (won) goal[++w] = $7
        }
        END {
            printf "%-15s %4d %-9s %3d/%-3d %3d %3d %3d %3d %7s %5s  %6d %6d %6d%s\n", name, mode,
                limit, wins, runs, count[0], count[1], count[2], count[3], median(score, n),
                median(goal, w), c, s, g, n < runs ? "  (" runs - n " runs gave no result)" : ""
        }'
    index=$((index + 1))
done
echo "score: median final score; goal@: median moves used when the goal was met (won runs)"
