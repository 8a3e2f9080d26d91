#!/usr/bin/env bash
# Plays the shipped chain levels with the game's automatic mode and prints, per level, how often
# the automatic player won, its star counts, its median score as the level's end began and after
# it (the moves left turned into bonuses) against the thresholds, and the board diamonds won.
# A maintainer's tool for balancing levels; ./check does not run it.
#
#   scripts/level-balance.sh [-r runs] [-s first seed] [-p percent] [-j jobs] [-e] [level ...]
#
#   -r  runs per level (5), each with its own seed: first seed, first seed + 1, ...
#   -s  the first seed (1); the same seeds deal the same boards and play the same runs
#   -p  GoodHintsPctg of the runs (0: always the board's best move; higher plays looser)
#   -j  runs played side by side (the number of processors)
#   -e  the expert variants: every level counts as passed before, so a level with a
#       <LevelExpert> block plays that block (the others play as they are)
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
expert=0
while getopts "r:s:p:j:eh" option; do
    case $option in
    r) runs=$OPTARG ;;
    s) first=$OPTARG ;;
    p) percent=$OPTARG ;;
    j) parallel=$OPTARG ;;
    e) expert=1 ;;
    *)
        sed -n '6,14p' "$0"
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
cmake --build "$build" --target qs_autoplay qs_content data >/dev/null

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

# For -e: a saved progress with every level of every pack passed, as the game saves it.
if ((expert)); then
    awk 'function items(line,   list) {
            sub(/^[^{]*\{/, "", line); sub(/\}.*$/, "", line)
            return gsub(/[0-9]+/, "", line)
        }
        function passed(count,   text, i) {
            for (i = 0; i < count; i++) text = text (i ? ", " : "") "2"
            return "{ " text " }"
        }
        function flush() {
            if (name == "") return
            printf "<LevelPackProgress>\n{\n   Name=%s\n   ProgressMain=%s\n", name, passed(main)
            printf "   ProgressAlchemy=%s\n   ProgressBranch=%s\n}\n", passed(alchemy),
                passed(branch)
        }
        /^<LevelPack>/ { flush(); name = ""; main = alchemy = branch = 0 }
        { line = $0; sub(/^[ \t]+/, "", line) }
        line ~ /^Name=/ { name = substr(line, 6) }
        line ~ /^Levels=/ { main = items(line) }
        line ~ /^Alchemy=/ { alchemy = items(line) }
        line ~ /^Branches=/ { branch = items(line) }
        END { flush() }' content/levelpacks.desc >"$work/settings.plain"
    "$build/qs_content" scramble "$work/settings.plain" "$work/settings.txt"
fi

# One run of a level with a seed; its result line goes to $work/<level>/<seed>.line.
play_run() {
    local index=$1 number=$2 kind=$3 seed=$4
    local user=$work/$index/$seed
    mkdir -p "$user"
    if ((expert)); then
        cp "$work/settings.txt" "$user/settings.txt"
    fi
    printf 'Enabled=1\n<AutoTest>\n{\n   Level={ %d, %d }\n   Runs=1\n   GoodHintsPctg=%d\n   AddEndLevelBonus=1\n}\n' \
        "$number" "$kind" "$percent" >"$user/autotests.desc"
    if "$build/qs_autoplay" "$build/data" "$user" "$seed" >"$user/log.txt" 2>&1; then
        # The result line (it ends with a tab), then the score as the end began and the diamonds.
        local result finale diamonds
        result=$(find "$user" -maxdepth 1 -name 'autotest_*.txt' -exec sed -n '2p' {} \; | tr -d '\r')
        finale=$(awk -F '\t' '$1 == "finale" { print $2; exit }' "$user/log.txt")
        diamonds=$(awk -F '\t' '$1 == "diamonds" { print $2; exit }' "$user/log.txt")
        [[ -n $result ]] && printf '%s%s\t%s\n' "$result" "${finale:--1}" "${diamonds:-0}" \
            >"$work/$index/$seed.line"
    fi
}

# The value of a key as the level plays: of the <Level> block, or with -e of the <LevelExpert>
# block when that holds the key.
level_key() {
    awk -v key="$2" -v expert="$expert" 'BEGIN { block = 0 }
        /^<LevelExpert>/ { if (!expert) exit; block = 1 }
        { line = $0; sub(/^[ \t]+/, "", line) }
        index(line, key "=") == 1 { value[block] = substr(line, length(key) + 2) }
        END { print (block in value) ? value[block] : value[0] }' "$1"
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

variants=""
if ((expert)); then
    variants=", expert variants"
fi
echo "Automatic play: $runs runs per level (seeds $first to $((first + runs - 1))), GoodHintsPctg" \
    "$percent$variants"
printf '%-15s %4s %-9s %7s %3s %3s %3s %3s %7s %7s %5s  %6s %6s %6s %4s\n' level mode limit won \
    0* 1* 2* 3* at-end score goal@ 1star 2star 3star dia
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
            diamonds += $12
            if (won) {
                goal[++w] = $7
                atEnd[w] = $11
            }
        }
        END {
            printf "%-15s %4d %-9s %3d/%-3d %3d %3d %3d %3d %7s %7s %5s  %6d %6d %6d %4d%s\n", name,
                mode, limit, wins, runs, count[0], count[1], count[2], count[3], median(atEnd, w),
                median(score, n), median(goal, w), c, s, g, diamonds,
                n < runs ? "  (" runs - n " runs gave no result)" : ""
        }'
    index=$((index + 1))
done
echo "at-end: median score as the level's end began, before the moves left became bonuses (won runs)"
echo "score: median final score; goal@: median moves used when the goal was met (won runs)"
echo "dia: board diamonds won in all the level's runs together"
