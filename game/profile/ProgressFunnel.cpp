/*
 * Turns what happens in a level into a fixed step number through one constant table. Each event
 * handler passes SendFromRow a picker for one column; SendFromRow finds the level's row, reads the
 * cell and calls Send unless the cell is empty. Send adds the play time and calls the listeners.
 * Nothing remembers which steps went out, so a replayed level sends its steps again.
 */
#include "game/profile/ProgressFunnel.h"

#include "game/profile/Analytics.h"
#include "game/profile/Settings.h"

#include <array>
#include <cstdint>

namespace Funnel
{

namespace
{

// Marks an empty cell; it lies outside the steps 0 to 100, so it cannot clash with a real one.
constexpr int kNone = -1;

// The table fills its rows by position, so the order of the members here must match the order of
// the columns.
struct FunnelRow
{
    LevelId level;
    int mapPressed;
    int playPressed;
    int started;
    // By the index of the tutorial step finished.
    std::array<int, 6> tutorial;
    // Moves used (match-3) or reactions made (alchemy), from 1 on.
    bool countsMoves;
    // Indexed by the count less one: in row {1, 0} the first move gives 3, the fourth gives 8 and
    // a fifth has no cell.
    std::array<int, 4> counts;
    int ended;
    int mapSequence;
};

constexpr int N = kNone;

// clang-format off
constexpr std::array<FunnelRow, 16> kRows = {{
    {{1, 0},  N,  N,  2, {4, 6, N, N, N, N},      true,  {3, 5, 7, 8},     9,  10},
    {{1, 1},  N,  N, 11, {12, 13, N, N, N, N},    false, {14, 15, 16, 17}, 18, 19},
    {{2, 0}, 20, 21, 22, {N, N, N, N, N, N},      false, {N, N, N, N},     23, N},
    {{2, 1}, 24,  N, 25, {N, N, N, N, N, N},      false, {26, 27, 28, 29}, 30, 31},
    {{3, 0}, 32, 33, 34, {35, N, N, N, N, N},     false, {N, N, N, N},     36, N},
    {{3, 1}, 37,  N, 38, {39, N, N, N, N, N},     false, {40, 41, 42, N},  43, 44},
    {{4, 0}, 45, 46, 47, {48, 49, 50, 51, 52, 53}, false, {N, N, N, N},    54, N},
    {{5, 0}, 55, 56, 57, {N, N, N, N, N, N},      false, {N, N, N, N},     58, N},
    {{5, 1}, 59,  N, 60, {61, N, N, N, N, N},     false, {62, 63, 64, N},  65, 66},
    {{6, 0}, 67, 68, 69, {70, 71, 72, N, N, N},   false, {N, N, N, N},     73, N},
    {{7, 0}, 74, 75, 76, {N, N, N, N, N, N},      false, {N, N, N, N},     77, N},
    {{8, 0}, 78, 79, 80, {N, N, N, N, N, N},      false, {N, N, N, N},     81, N},
    {{8, 1}, 82,  N, 83, {N, N, N, N, N, N},      false, {84, 85, N, N},   86, 87},
    {{9, 0}, 88, 89, 90, {91, N, N, N, N, N},     false, {N, N, N, N},     92, N},
    {{10, 0}, 93, 94, 95, {N, N, N, N, N, N},     false, {N, N, N, N},     96, N},
    {{11, 0}, 97, 98, 99, {N, N, N, N, N, N},     false, {N, N, N, N},    100, N},
}};
// clang-format on

const FunnelRow* FindRow(const LevelId& level)
{
    for (const FunnelRow& row : kRows)
    {
        if (row.level == level)
        {
            // The pointer stays valid, as the table lives as long as the program.
            return &row;
        }
    }
    return nullptr;
}

// Sends the row's step picked by `pick`, when the level has a row and the step is in it.
template <typename Pick> void SendFromRow(const LevelId& level, Pick pick)
{
    if (const FunnelRow* row = FindRow(level))
    {
        const int step = pick(*row);
        if (step != kNone)
        {
            Send(step);
        }
    }
}

template <size_t Size> int At(const std::array<int, Size>& steps, int index)
{
    // The sign is tested before the cast, which would turn -1 into a huge index.
    return index >= 0 && index < static_cast<int>(Size) ? steps[static_cast<size_t>(index)] : kNone;
}

void SendCount(int count, bool moves, const LevelId& level)
{
    // A row answers only the kind of count it is marked for. Two reactions in {1, 1} read index 1
    // and send 15, while moves there send nothing. A count of 0 becomes index -1 and sends nothing
    // either.
    SendFromRow(level, [&](const FunnelRow& row)
                { return row.countsMoves == moves ? At(row.counts, count - 1) : kNone; });
}

} // namespace

void Send(int step)
{
    // The play time is kept in 32-bit milliseconds; the division truncates.
    const int seconds = static_cast<int32_t>(Settings::TotalGameTime) / 1000;
    Analytics::ForEachListener([&](AnalyticsListener& listener)
                               { listener.OnFTUEStep(step, seconds); });
}

void OnLevelStart(const LevelId& level)
{
    SendFromRow(level, [](const FunnelRow& row) { return row.started; });
}

void OnLevelEnd(const LevelId& level)
{
    SendFromRow(level, [](const FunnelRow& row) { return row.ended; });
}

void OnMapLevelPressed(const LevelId& level)
{
    SendFromRow(level, [](const FunnelRow& row) { return row.mapPressed; });
}

void OnSelectBoosterPlay(const LevelId& level)
{
    SendFromRow(level, [](const FunnelRow& row) { return row.playPressed; });
}

// Only the rows without a play step, {1, 0} and those with 1 as second number, have a cell here.
void OnMapSequenceStep(const LevelId& level)
{
    SendFromRow(level, [](const FunnelRow& row) { return row.mapSequence; });
}

// The index starts at 0: in {4, 0} index 5 sends 53 and index 6 nothing.
void OnTutorialAction(int stepIndex, const LevelId& level)
{
    SendFromRow(level, [&](const FunnelRow& row) { return At(row.tutorial, stepIndex); });
}

void OnFieldStateLeave(int movesUsed, const LevelId& level)
{
    SendCount(movesUsed, true, level);
}

void OnAlchemyStateLeave(int reactions, const LevelId& level)
{
    SendCount(reactions, false, level);
}

} // namespace Funnel
