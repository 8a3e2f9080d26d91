// The chain board's scoring and goal booking: the points of a chain and of its hits, the chips
// booked to fly to the goal panel, and the counts of the board the level goals read.
#include "game/board/BonusMask.h"
#include "game/board/DescObstacle.h"
#include "game/board/LevelDesc.h"
#include "game/board/QSField.h"
#include "game/board/TileObject.h"
#include "game/values/GameplaySettings.h"

#include <algorithm>

namespace
{

// The one goal code shared by the second-kind slots of all colours.
constexpr int32_t kSecondKindCode = 519;

// Past the end of the table the last entry repeats: with 10, 20, 30 both k = 2 and k = 5 give 30.
// The empty check also keeps size() - 1 from wrapping round.
int32_t ScoreAt(size_t k)
{
    const std::vector<int32_t>& scores = GameplaySettings::ScorePerTile;
    if (scores.empty())
    {
        return 0;
    }
    return scores[std::min(k, scores.size() - 1)];
}

} // namespace

// Gives each chain cell its points by its place in the chain and reports the chain. It only writes
// scoreValue; AddScore later turns the values into items.
void QSField::ScoreChain()
{
    std::vector<BoardPoint> chain;
    CollectChainFromHead(chain);
    // The walk runs from the head back; the first cell drawn scores the first entry.
    std::reverse(chain.begin(), chain.end());
    std::array<int32_t, kBonusKindCount> kinds{};
    int32_t bonuses = 0;
    std::vector<BonusKind> own;
    for (size_t k = 0; k < chain.size(); ++k)
    {
        BoardCell& cell = *GetCell(chain[k]);
        cell.scoreValue = ScoreAt(k);
        BonusMask::ToList(cell, own, false);
        for (const BonusKind kind : own)
        {
            ++kinds[BonusIndex(kind)];
            ++bonuses;
        }
        // A joker chip is counted among the kinds but not in the bonuses total.
        if (cell.type == BoardCell::kJoker)
        {
            ++kinds[BonusIndex(BonusKind::Joker)];
        }
    }
    // Cells marked outside the chain, such as those a bonus reaches, each score the first entry
    // whatever the length of the chain.
    ForEachCell(
        [](BoardCell& cell, BoardPoint)
        {
            if (cell.IsMarkedForRemoval() && !cell.IsChained())
            {
                cell.scoreValue = ScoreAt(0);
            }
        });
    const auto length = static_cast<int32_t>(chain.size());
    Listener().RecordChain(length, kinds);
    Listener().ChainMatched(length, CountChained(false), bonuses);
}

// Books one score item per cell and reports the sum; a fixed value other than 0 replaces the
// cells' own. The level score is not touched here, since ShowScoreText pays each item out when its
// cell goes.
int32_t QSField::AddScore(const std::vector<BoardPoint>& cells, int32_t fixed)
{
    const LevelDesc& level = TheLevelDesc;
    // Decided once for the whole batch from the score before it, so cells of one removal all fly
    // or all do not, even if the target is passed midway.
    const bool fly = level.ScoreEnabled &&
                     (level.ScoreRequired || level.Mode == LevelMode::Score) &&
                     level.Score < level.TargetScore();
    int32_t total = 0;
    for (const BoardPoint p : cells)
    {
        const BoardCell& cell = *GetCell(p);
        int32_t points = fixed != 0 ? fixed : cell.scoreValue;
        // Each cell is cut to a whole number before it is added: at a multiplier of 1.5, two cells
        // of 15 give 22 each and 44 in total, not 45.
        if (level.Expert)
        {
            points = static_cast<int32_t>(static_cast<float>(points) *
                                          GameplaySettings::ExpertModeScoreMultiplier);
        }
        ScoreItems.push_back(ScoreItem{p, points, cell.IsChained(), fly});
        total += points;
    }
    Listener().TurnScored(total);
    return total;
}

// Books points and goal items for the marked cells while they are still on the board. The score
// items of an earlier removal are dropped first, so none can be paid out by this one.
void QSField::ScoreRemoval()
{
    ScoreItems.clear();
    std::vector<BoardPoint> marked;
    CollectMarked(false, false, marked);
    AddScore(marked, 0);
    if (TheLevelDesc.Mode == LevelMode::Chips || TheLevelDesc.Mode == LevelMode::Chains)
    {
        GoalItems.clear();
        BookGoalItems(marked);
    }
    Listener().ChipsDestroyed(static_cast<int32_t>(marked.size()));
}

// Counts cells by goal slot: with n colours, 0 to n - 1 are plain chips, n to 2n - 1 the second
// kind, 2n the joker chip, and bonuses follow. With n = 5 there are 17 slots, and a second-kind
// chip of type 2 goes to slot 7. A point listed twice counts twice.
std::vector<int32_t> QSField::CountRemovedByColour(const std::vector<BoardPoint>& cells)
{
    const auto n = static_cast<int32_t>(TheLevelDesc.Subset.size());
    std::vector<int32_t> slots(static_cast<size_t>(2 * n + 7), 0);
    auto add = [&](int32_t slot) { ++slots[static_cast<size_t>(slot)]; };
    for (const BoardPoint p : cells)
    {
        const BoardCell* cell = GetCell(p);
        if (cell == nullptr)
        {
            continue;
        }
        if (cell->type >= 0 && cell->type < n)
        {
            add(cell->secondKind ? n + cell->type : cell->type);
        }
        else if (cell->type == BoardCell::kJoker)
        {
            add(2 * n);
        }
        const uint32_t mask = cell->bonusMask;
        const auto has = [mask](BonusKind kind) { return BonusMask::HasKind(mask, kind); };
        // A goal of bonus kind k counts at 2n + k.
        const auto addKind = [&](BonusKind kind) { add(2 * n + BonusNumber(kind)); };
        // A stronger bonus also counts for the weaker ones it covers: BothLines adds to the row,
        // the column and its own slot.
        if (has(BonusKind::RowLine) || has(BonusKind::BothLines))
        {
            addKind(BonusKind::RowLine);
        }
        if (has(BonusKind::ColumnLine) || has(BonusKind::BothLines))
        {
            addKind(BonusKind::ColumnLine);
        }
        if (has(BonusKind::BothLines))
        {
            addKind(BonusKind::BothLines);
        }
        // In the same way Block also counts as Plus.
        if (has(BonusKind::Plus) || has(BonusKind::Block))
        {
            addKind(BonusKind::Plus);
        }
        if (has(BonusKind::Block))
        {
            addKind(BonusKind::Block);
        }
        // Any bonus at all adds one here, so a goal on this slot accepts every kind.
        if (mask != 0)
        {
            addKind(BonusKind::Joker);
        }
    }
    return slots;
}

// Turns a slot into the code that goals carry. With n = 5, slot 3 stays 3, slot 7 gives the shared
// second-kind code, and slots 10 and 12 give 100 and 102.
int32_t QSField::GoalCodeOfSlot(int32_t slot) const
{
    const auto n = static_cast<int32_t>(TheLevelDesc.Subset.size());
    if (slot < n)
    {
        return slot;
    }
    return slot < 2 * n ? kSecondKindCode : slot - 2 * n + 100;
}

void QSField::BookGoalItems(const std::vector<BoardPoint>& marked)
{
    if (TheLevelDesc.Mode == LevelMode::Chips)
    {
        BookChipItems(marked);
    }
    else
    {
        BookChainItems(marked);
    }
}

// Asks goal by goal on a copy, so booking leaves the level's own progress alone. Cells are counted
// one at a time, and one with both a wanted colour and a wanted bonus books an item for each.
void QSField::BookChipItems(const std::vector<BoardPoint>& marked)
{
    LevelGoals goals = TheLevelDesc.Goals;
    for (const BoardPoint p : marked)
    {
        const std::vector<int32_t> slots = CountRemovedByColour({p});
        for (size_t s = 0; s < slots.size(); ++s)
        {
            int32_t index = 0;
            const auto slot = static_cast<int32_t>(s);
            if (slots[s] > 0 && goals.CountEvent(GoalCodeOfSlot(slot), index))
            {
                GoalItems.push_back(GoalItem{p, slot, false, index});
            }
        }
    }
}

// Books a goal only when this removal can finish it in one go; a partial match books nothing. With
// a target of 8 and 2 done, r is 6: five matching chips are ignored, seven book six items.
void QSField::BookChainItems(const std::vector<BoardPoint>& marked)
{
    std::vector<int32_t> counts = CountRemovedByColour(marked);
    const std::vector<LevelGoal>& goals = TheLevelDesc.Goals.Items;
    for (size_t g = 0; g < goals.size(); ++g)
    {
        const int32_t r = goals[g].GoalTarget - goals[g].GoalCurrent;
        if (r <= 0)
        {
            continue;
        }
        // Each slot is measured by itself, so three second-kind chips of one colour and three of
        // another do not make six.
        for (size_t s = 0; s < counts.size(); ++s)
        {
            const auto slot = static_cast<int32_t>(s);
            if (GoalCodeOfSlot(slot) != goals[g].GoalCode || counts[s] < r)
            {
                continue;
            }
            int32_t taken = 0;
            // Takes cells from the end of the marked list until r are found, and the item that
            // reaches r is flagged as the last.
            for (auto it = marked.rbegin(); it != marked.rend() && taken < r; ++it)
            {
                if (CountRemovedByColour({*it})[s] > 0)
                {
                    ++taken;
                    const auto goal = static_cast<int32_t>(g);
                    const int32_t task = TheLevelDesc.Mode == LevelMode::Chains
                                             ? TheLevelDesc.ChainTaskOfGoal(goal)
                                             : -1;
                    GoalItems.push_back(GoalItem{*it, slot, taken == r, goal, task});
                }
            }
            // What is left over can still serve a later goal on the same slot: 7 less 6 leaves 1.
            counts[s] -= r;
        }
    }
}

bool QSField::HasNoTiles()
{
    return CountTiledCells() == 0;
}

bool QSField::HasNoObstacles()
{
    return CountObjectCells() == 0;
}

// Cells of type kEmpty are left out along with the holes, so the count can fall while the board is
// being refilled.
int32_t QSField::CountPlayableCells()
{
    int32_t count = 0;
    ForEachCell([&](BoardCell& cell, BoardPoint)
                { count += cell.type != BoardCell::kEmpty && !cell.IsHole() ? 1 : 0; });
    return count;
}

// Sorts the cells that are not holes by layers: none, one, and two or more. The clamp puts 3
// layers in the last group and keeps the index in range.
std::array<int32_t, 3> QSField::CountTileLayers()
{
    std::array<int32_t, 3> counts{};
    ForEachCell(
        [&](BoardCell& cell, BoardPoint)
        {
            if (!cell.IsHole())
            {
                ++counts[static_cast<size_t>(std::clamp(cell.tileLayers, 0, 2))];
            }
        });
    return counts;
}

int32_t QSField::CountTiledCells()
{
    int32_t count = 0;
    ForEachCell([&](BoardCell& cell, BoardPoint) { count += cell.tileLayers > 0 ? 1 : 0; });
    return count;
}

// Objects without a description or with a type outside 0 to 4 are left out, so the sum can be
// lower than CountObjectCells.
std::array<int32_t, 5> QSField::CountObstaclesByType()
{
    std::array<int32_t, 5> counts{};
    ForEachCell(
        [&](BoardCell& cell, BoardPoint)
        {
            if (cell.object != nullptr && cell.object->Desc != nullptr &&
                cell.object->Desc->Type >= 0 && cell.object->Desc->Type < 5)
            {
                ++counts[static_cast<size_t>(cell.object->Desc->Type)];
            }
        });
    return counts;
}

int32_t QSField::CountObjectCells()
{
    int32_t count = 0;
    ForEachCell([&](BoardCell& cell, BoardPoint) { count += cell.object != nullptr ? 1 : 0; });
    return count;
}
