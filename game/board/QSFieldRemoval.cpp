// The chain board's removal state: its entry and timer, and the marked cells destroyed one by one
// as their delays run out, with their blasts, goal flights, score texts and colour sounds.
#include "game/board/BonusMask.h"
#include "game/board/LevelDesc.h"
#include "game/board/QSField.h"
#include "game/scenes/GameSounds.h"
#include "game/values/CellSize.h"

#include <algorithm>

namespace
{

// Digits and the minus sign are plain ASCII, so each char widens to exactly one UTF-16 unit.
std::u16string DecimalText(int32_t value)
{
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

// A line blast's hits are drawn as the two ends of its line.
bool IsLine(BonusKind kind)
{
    return kind == BonusKind::RowLine || kind == BonusKind::ColumnLine ||
           kind == BonusKind::BothLines;
}

// Exact comparison is enough: both points come from cell centres, and the line ends are picked
// from them by min and max without further arithmetic.
bool SamePoint(Engine::Point a, Engine::Point b)
{
    return a.x == b.x && a.y == b.y;
}

} // namespace

// Prepares the whole removal before any cell goes. The order matters: expansion comes before the
// hits beside the cells are marked, drops are unmarked before anything is scored, and ScoreChain
// writes the values that ScoreRemoval turns into booked items.
void QSField::EnterRemovalState()
{
    // Stays true through the first DestroyCell, so PlayColourSound can tell the first cell of a
    // removal from the rest.
    FirstDestroyPending = true;
    ExpandBonuses(RemovalExpansion);
    ClearHitMarks();
    MarkObstacleHits(false);
    UnmarkDrops();
    ScoreChain();
    AutoChainRemoval = false;
    AccumulateBonuses(false);
    // The birth effect and the report are skipped when no bonus is pending.
    if (const int32_t kinds = CountPendingBonusKinds(); kinds > 0)
    {
        Listener().StartBombBirth(BonusBirthPoint, StateTimer);
        Listener().BonusesCreated(kinds);
    }
    ScoreRemoval();
}

// Makes the state last until the latest scheduled cell has had its turn: with a base of 300 and
// delays of 0, 80 and 160 the timer is 460. With nothing scheduled it is the base alone.
void QSField::StartRemovalTimer()
{
    float longest = 0.0f;
    ForEachCell(
        [&](BoardCell& cell, BoardPoint)
        {
            if (cell.removalDelay != BoardCell::kNotScheduled)
            {
                longest = std::max(longest, cell.removalDelay);
            }
        });
    StateTimer = StateDurations[Removal] + longest;
}

// Replaces the content of out. chainedOnly wins over previewOnly, which is looked at only when the
// first is false; with both false the cells marked for removal are taken.
void QSField::CollectMarked(bool chainedOnly, bool previewOnly, std::vector<BoardPoint>& out)
{
    out.clear();
    ForEachCell(
        [&](BoardCell& cell, BoardPoint p)
        {
            const bool take = chainedOnly   ? cell.IsChained()
                              : previewOnly ? cell.mark == CellMark::Preview
                                            : cell.IsMarkedForRemoval();
            if (take)
            {
                out.push_back(p);
            }
        });
}

// Adds to what the caller already has in cells instead of clearing it. The sort puts equal points
// side by side, which unique needs to drop the duplicates.
void QSField::CollectBonusHitCells(std::vector<BoardPoint>& cells)
{
    ForEachCell(
        [&](BoardCell& cell, BoardPoint p)
        {
            if (cell.predictedHit)
            {
                cells.push_back(p);
            }
        });
    std::sort(cells.begin(), cells.end(), [](BoardPoint a, BoardPoint b) { return a.Less(b); });
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
}

// Runs down each scheduled delay and destroys the cells that are due. Several may fall in one
// frame, so cleared tiles are summed and reported once after the walk.
void QSField::UpdateRemoval(float dt)
{
    int32_t cleared = 0;
    ForEachCell(
        [&](BoardCell& cell, BoardPoint p)
        {
            if (cell.removalDelay == BoardCell::kNotScheduled)
            {
                return;
            }
            // A delay of 20 with dt 16 leaves 4 and the cell waits; the next frame makes it -12
            // and the cell goes. A delay that is already negative is not lowered further and is
            // due at once.
            if (cell.removalDelay >= 0.0f)
            {
                cell.removalDelay -= dt;
            }
            if (cell.removalDelay > 0.0f)
            {
                return;
            }
            // Read before DestroyCell, which may take a layer. Only the step to zero counts: going
            // from 2 layers to 1 adds nothing, from 1 to 0 adds one.
            const int32_t layersBefore = cell.tileLayers;
            DestroyCell(p);
            FirstDestroyPending = false;
            if (layersBefore > 0 && cell.tileLayers == 0)
            {
                ++cleared;
            }
        });
    if (cleared > 0)
    {
        Listener().TilesDestroyed(cleared);
    }
}

// Spans half a CellSize each way from the centre: with a size of 60 and a centre at x 100 it runs
// from 70 to 130.
Engine::Rect QSField::CellSquare(const BoardCell& cell) const
{
    const float half = CellSize / 2.0f;
    return Engine::Rect{cell.centre.x - half, cell.centre.y - half, cell.centre.x + half,
                        cell.centre.y + half};
}

// Takes everything due on one cell: a tile layer, the hit, the blasts, the chip and the points.
// The layer is settled before HitCell, which can change both the mark and the object the condition
// looks at.
void QSField::DestroyCell(BoardPoint p)
{
    BoardCell& cell = *GetCell(p);
    if (cell.IsMarkedForRemoval() && cell.object == nullptr && cell.tileLayers > 0)
    {
        // The break effect is told the layer count from before the loss.
        const int32_t old = cell.tileLayers;
        --cell.tileLayers;
        cell.RefreshVisual();
        Listener().StartTileBreak(cell.centre, old);
    }
    HitCell(p);
    PlayBlasts(p);
    // Asked afresh after HitCell, so a mark changed by the hit decides whether the chip is
    // destroyed here.
    if (cell.IsMarkedForRemoval())
    {
        cell.PlayDestroy(Listener());
        PlayColourSound(cell.type);
        PlayCellBonusFx(p);
    }
    ShowScoreText(p);
    cell.scoreValue = 0;
    // Takes the cell off the schedule; otherwise UpdateRemoval would destroy it again on the next
    // frame.
    cell.removalDelay = BoardCell::kNotScheduled;
}

// Draws and uses up each blast centred on p. The walk runs backwards so that erasing an entry does
// not shift those still to be looked at.
void QSField::PlayBlasts(BoardPoint p)
{
    const Engine::Point from = GetCell(p)->centre;
    for (size_t i = BonusBlasts.size(); i-- > 0;)
    {
        const BonusBlast& blast = BonusBlasts[i];
        if (!(blast.centre == p))
        {
            continue;
        }
        // For cells in one row or column the low and high corners are the centres of the two
        // outermost cells. With centres at x 40, 100 and 160 and the blast at 100, one line goes
        // to 40 and one to 160; an end that is the blast's own cell is skipped.
        if (IsLine(blast.kind) && !blast.cells.empty())
        {
            Engine::Point low = GetCell(blast.cells[0])->centre;
            Engine::Point high = low;
            for (const BoardPoint hit : blast.cells)
            {
                const Engine::Point c = GetCell(hit)->centre;
                low = Engine::Point{std::min(low.x, c.x), std::min(low.y, c.y)};
                high = Engine::Point{std::max(high.x, c.x), std::max(high.y, c.y)};
            }
            for (const Engine::Point end : {low, high})
            {
                if (!SamePoint(end, from))
                {
                    Listener().StartLine(from, end);
                }
            }
        }
        else
        {
            for (const BoardPoint hit : blast.cells)
            {
                const Engine::Point to = GetCell(hit)->centre;
                if (!SamePoint(to, from))
                {
                    Listener().StartLine(from, to);
                }
            }
        }
        // Copied out first, since blast refers into the vector and is no longer valid after the
        // erase.
        const BonusKind kind = blast.kind;
        BonusBlasts.erase(BonusBlasts.begin() + static_cast<std::ptrdiff_t>(i));
        if (kind != BonusKind::None && kind != BonusKind::Joker)
        {
            // The apply sounds follow the bonus kinds from the row line on.
            GameSounds::PlayUiSound(GameSounds::EffectSound::BonusApply1 + BonusNumber(kind) -
                                    BonusNumber(BonusKind::RowLine));
        }
    }
}

// Sends off each goal item booked for this cell; one cell can have several. The index moves on
// only past items of other cells, because an erase brings the next item to the same index.
void QSField::PlayCellBonusFx(BoardPoint p)
{
    const BoardCell& cell = *GetCell(p);
    for (size_t i = 0; i < GoalItems.size();)
    {
        // A copy, as the entry is erased before its values are used.
        const GoalItem item = GoalItems[i];
        if (!(item.cell == p))
        {
            ++i;
            continue;
        }
        GoalItems.erase(GoalItems.begin() + static_cast<std::ptrdiff_t>(i));
        // A chain task's goal is looked up again: the list may have moved on since the booking.
        const int32_t goalIndex = item.chainTask >= 0
                                      ? TheLevelDesc.GoalOfListedChainTask(item.chainTask)
                                      : item.goalIndex;
        Listener().StartChipFly(cell.type, BonusMask::LowestKind(cell.bonusMask), CellSquare(cell),
                                item.slot, item.last, goalIndex);
    }
}

// Pays out the first item booked for the cell and removes it, so its points cannot be given twice.
// A cell without an item shows nothing.
void QSField::ShowScoreText(BoardPoint p)
{
    if (!TheLevelDesc.ScoreEnabled)
    {
        return;
    }
    const auto item = std::find_if(ScoreItems.begin(), ScoreItems.end(),
                                   [&](const ScoreItem& entry) { return entry.cell == p; });
    if (item == ScoreItems.end())
    {
        return;
    }
    const BoardCell& cell = *GetCell(p);
    // Points that do not fly are added to the level score right here; those that fly are left to
    // the listener. The text on the field appears either way.
    if (item->fly)
    {
        Listener().StartScoreFly(item->points, item->chained ? 1 : 0, CellSquare(cell));
    }
    else
    {
        TheLevelDesc.AddScore(item->points, item->chained ? 1 : 0);
    }
    Listener().StartFieldText(DecimalText(item->points), cell.centre, cell.type);
    ScoreItems.erase(item);
}

void QSField::PlayColourSound(int32_t type)
{
    GameSounds::PlayRandomOfThree(TheLevelDesc.ChipKindName(type), FirstDestroyPending);
}
