// The chain board's gravity state: columns closing their gaps in segments, new chips from the
// level's refill list, diagonal slides under blockers, drops and diamonds, and the fall times.
#include "Engine/Platform/Random.h"
#include "game/board/LevelDesc.h"
#include "game/board/Polyline.h"
#include "game/board/QSField.h"
#include "game/scenes/GameSounds.h"
#include "game/values/CellSize.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr float kFallBaseMs = 350.0f;
constexpr float kFallPerCellMs = 50.0f;
// New chips of a column enter in a stack that spreads by this factor per chip.
constexpr float kEntrySpread = 1.1f;
// Like every path duration here, this is a share of the gravity state's length, not a time in
// milliseconds.
constexpr float kDiagonalDropDuration = 0.45f;
constexpr float kShortestDuration = 0.001f;
// Every pass of slides moves a chip one row down; far more passes than cells means a loop.
constexpr int32_t kMaxSlidePasses = QSField::kSize * QSField::kSize * QSField::kSize;

// A drop's type is kDrop plus its kind, so everything from kDrop upwards counts as a drop. A new
// cell type with a higher number would be taken for one.
bool IsDrop(const BoardCell& cell)
{
    return cell.type >= BoardCell::kDrop;
}

// A cell that takes part in gravity and slides: no object, and something that moves.
bool HoldsMovableChip(const BoardCell& cell)
{
    return cell.object == nullptr && cell.type != BoardCell::kEmpty && !cell.IsHole();
}

// Copies what travels with a chip; the object and tile layers stay with their cell. Paths grow
// over several moves: a chip falling from row 2 to 4 and then sliding to row 5 holds the centres
// of rows 2 and 4, and PlanFall adds the last one. The source is left unchanged, so the caller
// must overwrite or empty it.
void TakeChip(BoardCell& to, const BoardCell& from)
{
    to.type = from.type;
    to.bonusMask = from.bonusMask;
    to.secondKind = from.secondKind;
    to.movePath.Points = from.movePath.Points;
    to.movePath.Duration = from.movePath.Duration;
    to.movePath.StartTime = from.movePath.StartTime;
    to.diagonalFlag = from.diagonalFlag;
    to.mark = from.mark;
    // The chip's motion starts where it was.
    to.movePath.Points.push_back(from.centre);
}

// The path is cleared too, since PlanFall takes any cell with path points for one that moves.
void LeaveEmpty(BoardCell& cell)
{
    cell.type = BoardCell::kEmpty;
    cell.bonusMask = 0;
    cell.secondKind = false;
    cell.movePath.Points.clear();
    cell.diagonalFlag = false;
    cell.ClearChainLinks();
}

void Remove(std::vector<BoardPoint>& points, BoardPoint p)
{
    points.erase(std::remove(points.begin(), points.end(), p), points.end());
}

} // namespace

void QSField::EnterGravity()
{
    // Drops go first because they look for cells still marked for removal, and the collapse that
    // follows fills those cells.
    if (TheLevelDesc.Mode == LevelMode::Drops)
    {
        MoveDropsPastBlockers();
    }
    ApplyGravity(true);
    int32_t passes = 0;
    // Each slide may open a gap above it, so columns are collapsed and refilled after every pass
    // until no empty cell has a chip diagonally above. The first pass runs even when nothing can
    // slide and then moves nothing.
    do
    {
        SlideDiagonally();
        ClearChain(false);
        ApplyGravity(true);
    } while (CanSlideDiagonally() && ++passes < kMaxSlidePasses);
    // Timing waits until all moves are known, because every duration is measured against the
    // longest complete path. Pending bonuses are placed after that, on the settled board.
    PlanFall();
    if (CountPendingBonusKinds() > 0)
    {
        PlacePendingBonuses();
    }
}

// Each column is read from the bottom up and cut into segments at objects and blockers. Only the
// last segment, open to the top, is refilled; gaps below an obstacle stay empty for the diagonal
// slides. With an object at row 3 of seven rows, rows 6 to 4 close up without new chips and rows 2
// to 0 get them.
void QSField::ApplyGravity(bool refill)
{
    std::vector<BoardPoint> newCells;
    std::vector<BoardPoint> segment;
    for (int32_t c = 0; c < kSize; ++c)
    {
        segment.clear();
        for (int32_t r = kSize - 1; r >= 0; --r)
        {
            const BoardCell& cell = Cells[r][c];
            if (cell.object != nullptr || cell.type == BoardCell::kBlocker)
            {
                CollapseSegment(segment, false, newCells);
                segment.clear();
            }
            else if (cell.type != BoardCell::kHole)
            {
                segment.push_back(BoardPoint{r, c});
            }
        }
        CollapseSegment(segment, refill, newCells);
    }
    // The drop, the preset chips and the diamond each take their cells out of newCells, so none
    // replaces another. A pass that brought no new chips gives them nothing to work on.
    if (TheLevelDesc.Mode == LevelMode::Drops)
    {
        SpawnDrop(newCells);
    }
    InjectPresetChips(newCells);
    const std::vector<int32_t>& diamondMoves = TheLevelDesc.DiamondsToFall;
    if (std::find(diamondMoves.begin(), diamondMoves.end(), TheLevelDesc.MovesUsed()) !=
        diamondMoves.end())
    {
        SpawnDiamond(newCells);
    }
}

void QSField::CollapseSegment(const std::vector<BoardPoint>& segment, bool refill,
                              std::vector<BoardPoint>& newCells)
{
    std::vector<BoardPoint> survivors;
    // The segment runs from its bottom cell upwards, and so do the survivors. With seven rows and
    // rows 5 and 3 removed, the chips of rows 6, 4, 2, 1, 0 move to rows 6 to 2, and rows 1 and 0
    // become fresh.
    for (const BoardPoint p : segment)
    {
        const BoardCell& cell = *GetCell(p);
        if (!cell.IsMarkedForRemoval() && cell.type != BoardCell::kEmpty)
        {
            survivors.push_back(p);
        }
    }
    // Without a gap nothing moves, and the cells get no path and so no landing animation.
    if (survivors.size() == segment.size())
    {
        return;
    }
    // Bottom first: a survivor never lies below the cell it moves into, so none is overwritten
    // before it moves. One already in place still settles with the rest of its column.
    for (size_t i = 0; i < survivors.size(); ++i)
    {
        BoardCell& to = *GetCell(segment[i]);
        TakeChip(to, *GetCell(survivors[i]));
        to.RefreshVisual();
    }
    const size_t fresh = segment.size() - survivors.size();
    for (size_t j = 0; j < fresh; ++j)
    {
        const BoardPoint p = segment[survivors.size() + j];
        BoardCell& cell = *GetCell(p);
        cell.type = refill ? TheLevelDesc.NextRefillColour() : BoardCell::kEmpty;
        cell.secondKind = false;
        cell.bonusMask = 0;
        cell.diagonalFlag = false;
        cell.ClearChainLinks();
        // The lowest new chip starts as many cells above its place as there are new chips, each
        // further one 1.1 times higher: with three, the rises are 3, 3.3 and 3.63 cells. The stack
        // thus enters from above and spreads out.
        const float rise =
            CellSize * static_cast<float>(fresh) * std::pow(kEntrySpread, static_cast<float>(j));
        // The path is replaced, not extended: whatever the removed chip's cell held has nothing to
        // do with the new chip.
        cell.movePath.Points = {Engine::Point{cell.centre.x, cell.centre.y - rise}};
        cell.RefreshVisual();
        if (refill)
        {
            newCells.push_back(p);
        }
    }
}

void QSField::SpawnDrop(std::vector<BoardPoint>& newCells)
{
    LevelDesc& level = TheLevelDesc;
    const int32_t onBoard = CountDrops();
    // Entries below 100 are drops still to come; CollectDrops works on the range from 100 to 199.
    const bool toCome = std::any_of(level.DropsToFall.begin(), level.DropsToFall.end(),
                                    [](int32_t drop) { return drop < 100; });
    // With no drop on the board a single new cell is enough. With one already there, at least two
    // new cells are needed, so a second drop never takes the only new chip.
    if (onBoard >= level.MaxDropsOnField || !toCome || (onBoard > 0 && newCells.size() < 2))
    {
        return;
    }
    // Drops enter only through new cells of the top row. If the refill reached none, the drop
    // waits for a later pass.
    std::vector<BoardPoint> topRow;
    std::copy_if(newCells.begin(), newCells.end(), std::back_inserter(topRow),
                 [](BoardPoint p) { return p.row == 0; });
    if (topRow.empty())
    {
        return;
    }
    const BoardPoint chosen = topRow[static_cast<size_t>(Engine::GameRand()) % topRow.size()];
    BoardCell& cell = *GetCell(chosen);
    cell.type = BoardCell::kDrop + level.TakeNextDrop();
    cell.RefreshVisual();
    // Taken out of the list so that neither a preset chip nor a diamond can overwrite the drop.
    Remove(newCells, chosen);
}

void QSField::InjectPresetChips(std::vector<BoardPoint>& newCells)
{
    int32_t total = 0;
    for (const int32_t count : PresetCounts)
    {
        total += count;
    }
    if (total <= 0)
    {
        return;
    }
    // Shuffling spreads the preset chips over random new cells, while the colours themselves are
    // used up in index order.
    CellList::Shuffle(newCells);
    // With counts of 0, 2, 1 and only two new cells, both get colour 1 and the count for colour 2
    // stays for a later refill.
    const size_t taken = std::min(newCells.size(), static_cast<size_t>(total));
    for (size_t i = 0; i < taken; ++i)
    {
        BoardCell& cell = *GetCell(newCells[i]);
        const auto colour = std::find_if(PresetCounts.begin(), PresetCounts.end(),
                                         [](int32_t count) { return count > 0; });
        if (colour != PresetCounts.end())
        {
            --*colour;
            cell.type = static_cast<int32_t>(colour - PresetCounts.begin());
        }
        else
        {
            cell.type = BoardCell::kEmpty;
        }
        cell.secondKind = true;
        cell.RefreshVisual();
    }
    newCells.erase(newCells.begin(), newCells.begin() + static_cast<std::ptrdiff_t>(taken));
}

void QSField::SpawnDiamond(std::vector<BoardPoint>& newCells)
{
    // With fewer than two new cells no diamond appears, so it is never the only new chip of a
    // pass.
    if (newCells.size() < 2)
    {
        return;
    }
    CellList::Shuffle(newCells);
    BoardCell& cell = *GetCell(newCells.back());
    cell.type = BoardCell::kDiamond;
    cell.RefreshVisual();
    newCells.pop_back();
}

// Returns the cell up-left of an empty one, or else the cell up-right, if it holds something
// movable; a default point, which is not on the board, means there is no source. The cell directly
// above isn't looked at, since gravity has already run and would have filled the gap from there.
BoardPoint QSField::FindDiagonalSource(BoardPoint p)
{
    const BoardCell* cell = GetCell(p);
    if (cell == nullptr || cell->type != BoardCell::kEmpty || cell->object != nullptr)
    {
        return BoardPoint{};
    }
    for (const int32_t dc : {-1, 1})
    {
        const BoardCell* source = GetCell(p.row - 1, p.column + dc);
        if (source != nullptr && HoldsMovableChip(*source))
        {
            return BoardPoint{p.row - 1, p.column + dc};
        }
    }
    return BoardPoint{};
}

bool QSField::CanSlideDiagonally()
{
    // Row 0 is left out because it has no row above to slide from.
    for (int32_t r = kSize - 1; r >= 1; --r)
    {
        for (int32_t c = 0; c < kSize; ++c)
        {
            if (FindDiagonalSource(BoardPoint{r, c}).IsOnBoard())
            {
                return true;
            }
        }
    }
    return false;
}

void QSField::SlideDiagonally()
{
    std::vector<std::pair<BoardPoint, BoardPoint>> chosen;
    const auto columnUsed = [&](int32_t column)
    {
        return std::any_of(chosen.begin(), chosen.end(),
                           [&](const auto& pair) { return pair.first.column == column; });
    };
    // Sources are chosen on an unchanged board and moved only afterwards. If gaps on both sides
    // want the same chip, the one found first gets it; the other isn't offered its second source
    // now but waits for the next pass.
    for (int32_t r = kSize - 1; r >= 1; --r)
    {
        for (int32_t c = 0; c < kSize; ++c)
        {
            const BoardPoint source = FindDiagonalSource(BoardPoint{r, c});
            // One chip per source column and pass, and none into a column that gives one.
            if (source.IsOnBoard() && !columnUsed(source.column) && !columnUsed(c))
            {
                chosen.emplace_back(source, BoardPoint{r, c});
            }
        }
    }
    for (const auto& [from, to] : chosen)
    {
        MoveChip(from, to);
    }
}

void QSField::MoveChip(BoardPoint from, BoardPoint to)
{
    BoardCell* source = GetCell(from);
    BoardCell* target = GetCell(to);
    // Moving a chip onto its own cell must stop here, because emptying the source would then erase
    // the chip.
    if (source == nullptr || target == nullptr || source == target)
    {
        return;
    }
    TakeChip(*target, *source);
    // The flag is only ever set here, never cleared, so a chip that slid once and then falls
    // straight still counts as a diagonal one until it lands.
    if (from.column != to.column)
    {
        target->diagonalFlag = true;
    }
    target->RefreshVisual();
    LeaveEmpty(*source);
    source->RefreshVisual();
}

void QSField::MoveDropsPastBlockers()
{
    const auto marked = [this](int32_t row, int32_t column)
    {
        const BoardCell* cell = GetCell(row, column);
        return cell != nullptr && cell->IsMarkedForRemoval();
    };
    for (int32_t r = kSize - 2; r >= 0; --r)
    {
        // Drops are handled from the second-lowest row upwards, so a lower drop has left its place
        // before the ones above it are looked at.
        for (int32_t c = 0; c < kSize; ++c)
        {
            const BoardCell& below = Cells[r + 1][c];
            if (!IsDrop(Cells[r][c]) ||
                (below.object == nullptr && below.type != BoardCell::kBlocker))
            {
                continue;
            }
            // The run of removed cells right under the blocker; else a removed cell diagonally
            // below.
            int32_t lowest = -1;
            // The search starts just below the blocker and stops at the first unmarked or
            // off-board cell. For a drop at row 2, a blocker at row 3 and rows 4 and 5 marked, it
            // lands on row 5.
            for (int32_t k = r + 2; marked(k, c); ++k)
            {
                lowest = k;
            }
            if (lowest >= 0)
            {
                // The drop's own mark replaces the target's removal mark, so the collapse that
                // follows no longer treats that cell as a gap on account of the removed chip.
                MoveChip(BoardPoint{r, c}, BoardPoint{lowest, c});
            }
            else if (marked(r + 1, c - 1))
            {
                MoveChip(BoardPoint{r, c}, BoardPoint{r + 1, c - 1});
            }
            else if (marked(r + 1, c + 1))
            {
                MoveChip(BoardPoint{r, c}, BoardPoint{r + 1, c + 1});
            }
        }
    }
}

void QSField::PlanFall()
{
    float longest = 0.0f;
    ForEachCell(
        [&](BoardCell& cell, BoardPoint)
        {
            if (!cell.movePath.Points.empty())
            {
                // Paths hold only the places a chip has left so far, so the final cell is added
                // here, once. The longest path sets the scale for all durations.
                cell.movePath.Points.push_back(cell.centre);
                longest = std::max(longest, Polyline::Length(cell.movePath.Points));
            }
        });
    if (longest > 0.0f)
    {
        for (int32_t c = 0; c < kSize; ++c)
        {
            bool diagonal = false;
            for (int32_t r = 0; r < kSize; ++r)
            {
                diagonal = diagonal || Cells[r][c].diagonalFlag;
            }
            // The chips of one column fall together; a slide keeps its column in step.
            const float factor = diagonal ? 1.0f
                                          : 0.8f + 0.2f * static_cast<float>(Engine::GameRand()) /
                                                       static_cast<float>(Engine::GameRandMax);
            for (int32_t r = 0; r < kSize; ++r)
            {
                BoardCell& cell = Cells[r][c];
                if (cell.movePath.Points.empty())
                {
                    continue;
                }
                // Fall time grows with the square root of distance, as under constant
                // acceleration. If the longest path is 4 cells, a chip moving 1 cell takes
                // sqrt(1/4) = 0.5 of the state's time, before the column's factor.
                float duration =
                    std::sqrt(Polyline::Length(cell.movePath.Points) / longest) * factor;
                if (IsDrop(cell) && cell.diagonalFlag)
                {
                    duration = kDiagonalDropDuration;
                }
                // Durations are kept above zero and at most 1, so that no chip is still falling
                // when the state ends.
                cell.movePath.Duration = std::min(1.0f, std::max(kShortestDuration, duration));
                // Falls start at once.
                cell.movePath.StartTime = 0.0f;
            }
        }
    }
    const float cells = CellSize > 0.0f ? longest / CellSize : 0.0f;
    // A longest path of 5 cells gives 350 + 50 * 4 = 550 ms. One cell or less, or no movement at
    // all, gives the base of 350 ms.
    StateDurations[Gravity] = kFallBaseMs + kFallPerCellMs * std::max(0.0f, cells - 1.0f);
    StateTimer = StateDurations[Gravity];
}

void QSField::LandMovedCells()
{
    ForEachCell(
        [](BoardCell& cell, BoardPoint)
        {
            if (cell.movePath.Points.empty())
            {
                return;
            }
            // The paths have to be emptied on landing, or the next fall would add its points to
            // the old ones.
            cell.movePath.Points.clear();
            cell.diagonalFlag = false;
            cell.RefreshVisual();
            cell.PlayAnimation(4);
        });
}

BoardPoint QSField::ColumnBottom(int32_t column)
{
    for (int32_t r = kSize - 1; r >= 0; --r)
    {
        // The column is checked before the cell is read, so a column outside the board, like one
        // made only of holes, yields the default point.
        if (column >= 0 && column < kSize && !Cells[r][column].IsHole())
        {
            return BoardPoint{r, column};
        }
    }
    return BoardPoint{};
}

bool QSField::HasDropAtBottom()
{
    for (int32_t c = 0; c < kSize; ++c)
    {
        const BoardCell* bottom = GetCell(ColumnBottom(c));
        if (bottom != nullptr && IsDrop(*bottom))
        {
            return true;
        }
    }
    return false;
}

void QSField::CollectDrops()
{
    std::vector<int32_t>& drops = TheLevelDesc.DropsToFall;
    for (int32_t c = 0; c < kSize; ++c)
    {
        BoardCell* cell = GetCell(ColumnBottom(c));
        if (cell == nullptr || !IsDrop(*cell))
        {
            continue;
        }
        cell->mark = CellMark::Chained;
        cell->removalDelay = 0.0f;
        cell->prevInChain = nullptr;
        // Undoes the sum made in SpawnDrop to get the drop's kind back from its type.
        const int32_t kind = cell->type - BoardCell::kDrop;
        // A collected drop moves its entry from the range 100 to 199 up by 100: kind 3 turns 103
        // into 203. The changed entry no longer matches, so a second drop of the same kind finds
        // the next one. Without a matching entry the drop still flies off.
        const auto entry = std::find_if(
            drops.begin(), drops.end(),
            [&](int32_t drop) { return drop >= 100 && drop < 200 && drop - 100 == kind; });
        if (entry != drops.end())
        {
            *entry += 100;
        }
        Listener().StartDropFly(*cell);
        GameSounds::PlayUiSound(GameSounds::EffectSound::DropFly);
    }
}

int32_t QSField::CountDrops()
{
    std::vector<BoardPoint> cells;
    CollectDropCells(cells);
    return static_cast<int32_t>(cells.size());
}

void QSField::CollectDropCells(std::vector<BoardPoint>& out)
{
    // The caller's list is emptied first, so one vector can be used again without old cells
    // staying in it.
    out.clear();
    ForEachCell(
        [&](BoardCell& cell, BoardPoint p)
        {
            if (IsDrop(cell))
            {
                out.push_back(p);
            }
        });
}
