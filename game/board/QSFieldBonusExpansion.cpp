// The chain board's bonus expansion: the cells each bonus reaches, round after round until no
// new bonus is reached, with the delays of their hits, and a line bonus turned when crossed.
#include "game/board/BonusMask.h"
#include "game/board/QSField.h"
#include "game/profile/Settings.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr float kSweepMs = 50.0f;
// Room for one newly fired cell per round, plus the opening round, which fires nothing because
// toActivate starts empty.
constexpr int32_t kMaxActivationRounds = QSField::kSize * QSField::kSize + 1;

// A combined mask hides the cell's own bonus, so a line turned by CrossLineBonus counts in its new
// direction.
uint32_t EffectiveMask(const BoardCell& cell)
{
    return cell.combinedBonusMask != 0 ? cell.combinedBonusMask : cell.bonusMask;
}

bool Contains(const std::vector<BoardPoint>& list, BoardPoint p)
{
    return std::find(list.begin(), list.end(), p) != list.end();
}

} // namespace

int32_t QSField::LineLength() const
{
    return LineLength(ExtraBonusLevel);
}

// Each extra level adds one cell at either end, so the length stays odd and the line can be
// centred. Power 2 with one extra level gives 7 + 2 = 9; other powers start from 5.
int32_t QSField::LineLength(int32_t extraLevel)
{
    return (Settings::LightningBonusPower == 2 ? 7 : 5) + 2 * extraLevel;
}

bool QSField::IsHoleAt(int32_t row, int32_t column)
{
    const BoardCell* cell = GetCell(row, column);
    return cell != nullptr && cell->IsHole();
}

void QSField::ExpandBonuses(int32_t mode)
{
    ExpandBonuses(mode, ExtraBonusLevel);
}

// The first round only gathers bonuses among the cells already marked. ActivateBonus then marks or
// flags the cells it reaches, and the collection after it finds the bonuses on those, which fire
// in the next round.
void QSField::ExpandBonuses(int32_t mode, int32_t extraLevel)
{
    std::vector<BoardPoint> toActivate;
    std::vector<BoardPoint> activated;
    std::vector<BoardPoint> marked;
    // Each round activates what the last one reached; a bonus never fires twice.
    for (int32_t round = 0; round < kMaxActivationRounds; ++round)
    {
        for (const BoardPoint p : toActivate)
        {
            if (!Contains(activated, p))
            {
                ActivateBonus(p, mode, extraLevel);
                activated.push_back(p);
            }
        }
        if (mode == EvaluationExpansion)
        {
            CollectMarked(false, true, marked);
        }
        else
        {
            CollectMarked(false, false, marked);
            // Preview hits set predictedHit instead of a mark, so they are gathered by a separate
            // call. A cell may then turn up through both calls, which the Contains test below
            // absorbs.
            if (mode == ChainPreviewExpansion)
            {
                CollectBonusHitCells(marked);
            }
        }
        toActivate.clear();
        for (const BoardPoint p : marked)
        {
            const BoardCell& cell = *GetCell(p);
            // A combined mask always fires. A cell's own bonus does not while it is part of the
            // chain or preview, because MergeChainBonuses has already counted it towards the head,
            // nor while an object sits on the cell.
            const bool usable = cell.combinedBonusMask != 0 ||
                                (cell.bonusMask != 0 && !cell.IsChained() &&
                                 cell.mark != CellMark::Preview && cell.object == nullptr);
            if (usable && !Contains(toActivate, p))
            {
                toActivate.push_back(p);
            }
        }
        // toActivate is rebuilt from scratch without duplicates, so equal sizes are taken to mean
        // that nothing new was reached. With two bonuses fired, two usable cells end the expansion
        // and a third starts another round.
        if (toActivate.size() == activated.size())
        {
            return;
        }
    }
}

void QSField::ActivateBonus(BoardPoint p, int32_t mode)
{
    ActivateBonus(p, mode, ExtraBonusLevel);
}

void QSField::ActivateBonus(BoardPoint p, int32_t mode, int32_t extraLevel)
{
    const BoardCell& cell = *GetCell(p);
    std::vector<BonusKind> kinds;
    BonusMask::ToList(cell, kinds, cell.combinedBonusMask != 0);
    const int32_t length = LineLength(extraLevel);
    std::vector<BoardPoint> cells;
    std::vector<int32_t> distances;
    // Reads cells and distances by reference, so a case has to fill them before calling this.
    // Removal also keeps a copy of the cells as a blast record; the other modes leave none.
    auto apply = [&](BonusKind kind)
    {
        ApplyBonusHits(p, cells, distances, mode);
        if (mode == RemovalExpansion)
        {
            BonusBlasts.push_back(BonusBlast{cells, p, kind});
        }
    };
    for (const BonusKind kind : kinds)
    {
        switch (kind)
        {
        case BonusKind::RowLine:
            LineRange(p, length, true, cells, distances);
            break;
        case BonusKind::ColumnLine:
            LineRange(p, length, false, cells, distances);
            break;
        // Fires as two separate lines, each with its own hits and blast record. The lists are
        // emptied in between so that the column does not repeat the row's cells, and the continue
        // skips the shared apply below.
        case BonusKind::BothLines:
            LineRange(p, length, true, cells, distances);
            apply(BonusKind::RowLine);
            cells.clear();
            distances.clear();
            LineRange(p, length, false, cells, distances);
            apply(BonusKind::ColumnLine);
            continue;
        // Two lines of three merged into a single hit. The centre lies on both, so the column's
        // copy is dropped: on open board (4,4) gives three cells in its row plus (3,4) and (5,4),
        // five in all.
        case BonusKind::Plus:
        {
            LineRange(p, 3, true, cells, distances);
            std::vector<BoardPoint> column;
            std::vector<int32_t> columnDistances;
            LineRange(p, 3, false, column, columnDistances);
            for (size_t i = 0; i < column.size(); ++i)
            {
                if (!(column[i] == p))
                {
                    cells.push_back(column[i]);
                    distances.push_back(columnDistances[i]);
                }
            }
            break;
        }
        case BonusKind::Block:
            BlockRange(p, cells, distances);
            break;
        // Kinds without a reach of their own hit nothing and record no blast.
        default:
            continue;
        }
        apply(kind);
    }
}

// Appends the cells of a line through p, with their distances from p rather than from the line's
// middle. On a board with room, length 5 at index 1 starts at 0 and covers 0 to 4 with distances
// 1, 0, 1, 2, 3. A hole at 0 moves it to 1 to 5.
void QSField::LineRange(BoardPoint p, int32_t length, bool alongRow, std::vector<BoardPoint>& cells,
                        std::vector<int32_t>& distances)
{
    const int32_t c = alongRow ? p.column : p.row;
    auto at = [&](int32_t i) { return alongRow ? BoardPoint{p.row, i} : BoardPoint{i, p.column}; };
    auto hole = [&](int32_t i) { return IsHoleAt(at(i).row, at(i).column); };
    const int32_t half = length / 2;
    int32_t start = std::min(std::max(c - half, 0), kSize - length);
    // Lines are kept full length by moving away from holes at the borders.
    if (start == 0 && hole(0))
    {
        start = 1;
        // Lines of three have a half of 1 and step past one border hole at most; longer ones may
        // step past two.
        if (half > 1 && hole(1))
        {
            start = 2;
        }
    }
    else if (start == 1 && half > 1 && hole(1))
    {
        start = 2;
    }
    // Taken after the shifts above, so moving the start moves the end too. The corrections below
    // likewise move both ends together.
    int32_t end = start + length - 1;
    if (end == kSize - 1 && hole(kSize - 1))
    {
        --start;
        --end;
    }
    // Tested separately rather than as an else, because the shift above may just have brought the
    // end here. Two holes at the far border thus move the line by two.
    if (end == kSize - 2 && hole(kSize - 2))
    {
        --start;
        --end;
    }
    for (int32_t i = start; i <= end; ++i)
    {
        // A line longer than the board, or one shifted past the near border, can start below zero;
        // those positions are dropped. Holes inside the line are skipped without extending it.
        if (i >= 0 && i < kSize && !hole(i))
        {
            cells.push_back(at(i));
            distances.push_back(std::abs(i - c));
        }
    }
}

// Appends a three by three block around p, pushed inwards at the borders so that it still spans
// three rows and columns. Holes inside it are left out.
void QSField::BlockRange(BoardPoint p, std::vector<BoardPoint>& cells,
                         std::vector<int32_t>& distances)
{
    // Positions off the board never count as holes, so a corner block stays where it is.
    auto allHoles = [&](int32_t r0, int32_t c0, int32_t dr, int32_t dc)
    {
        for (int32_t k = -1; k <= 1; ++k)
        {
            if (!IsHoleAt(r0 + k * dr, c0 + k * dc))
            {
                return false;
            }
        }
        return true;
    };
    int32_t top = std::clamp(p.row - 1, 0, kSize - 3);
    // The block gives up a border row only if all three cells facing p's column are holes. For p
    // in row 1, rows 0 to 2 then become rows 1 to 3.
    if (top == 0 && allHoles(0, p.column, 0, 1))
    {
        top = 1;
    }
    else if (top == kSize - 3 && allHoles(kSize - 1, p.column, 0, 1))
    {
        top = kSize - 4;
    }
    int32_t left = std::clamp(p.column - 1, 0, kSize - 3);
    if (left == 0 && allHoles(p.row, 0, 1, 0))
    {
        left = 1;
    }
    else if (left == kSize - 3 && allHoles(p.row, kSize - 1, 1, 0))
    {
        left = kSize - 4;
    }
    for (int32_t r = top; r < top + 3; ++r)
    {
        for (int32_t c = left; c < left + 3; ++c)
        {
            if (!IsHoleAt(r, c))
            {
                cells.push_back(BoardPoint{r, c});
                // The larger of the two offsets counts, so a diagonal neighbour is at distance 1,
                // like a straight one.
                distances.push_back(std::max(std::abs(r - p.row), std::abs(c - p.column)));
            }
        }
    }
}

void QSField::ApplyBonusHits(BoardPoint centre, const std::vector<BoardPoint>& cells,
                             const std::vector<int32_t>& distances, int32_t mode)
{
    const float centreDelay = GetCell(centre)->removalDelay;
    // A bonus that was itself hit starts its sweep when its own hit lands; an unscheduled centre
    // starts at zero.
    const float from = centreDelay != BoardCell::kNotScheduled ? centreDelay : 0.0f;
    for (size_t i = 0; i < cells.size(); ++i)
    {
        BoardCell& cell = *GetCell(cells[i]);
        if (cell.IsHole())
        {
            continue;
        }
        if (mode == ChainPreviewExpansion)
        {
            cell.predictedHit = true;
            // The centre lies in its own row and column, so testing it against itself would turn
            // its own line.
            if (!(cells[i] == centre))
            {
                CrossLineBonus(centre, cells[i]);
            }
            continue;
        }
        // The mode doubles as the mark value. A cell already marked for removal keeps its mark, so
        // a weaker mode cannot replace it.
        if (!cell.IsMarkedForRemoval())
        {
            cell.mark = mode;
        }
        if (mode == RemovalExpansion)
        {
            // The earliest hit wins. With the centre due at 100 ms, a cell three steps away gets 3
            // * 50 + 100 = 250 ms, but keeps 200 if another bonus reaches it sooner.
            const float delay = static_cast<float>(distances[i]) * kSweepMs + from;
            cell.removalDelay = cell.removalDelay == BoardCell::kNotScheduled
                                    ? delay
                                    : std::min(cell.removalDelay, delay);
        }
    }
}

// A row line hit along its own row would only sweep that row again, so it is turned into a column
// line, and the reverse. The turn goes into combinedBonusMask, which ActivateBonus prefers, and
// bonusMask stays as it was. Once that mask is set the first test returns, so a line is not turned
// back.
void QSField::CrossLineBonus(BoardPoint centre, BoardPoint hit)
{
    const uint32_t sweep = EffectiveMask(*GetCell(centre));
    BoardCell& cell = *GetCell(hit);
    if (cell.IsChained() || cell.combinedBonusMask != 0 || cell.object != nullptr ||
        BonusMask::HasKind(cell.bonusMask, BonusKind::BothLines))
    {
        return;
    }
    const bool both = BonusMask::HasKind(sweep, BonusKind::BothLines);
    const bool rows = BonusMask::HasKind(sweep, BonusKind::RowLine) || both;
    const bool columns = BonusMask::HasKind(sweep, BonusKind::ColumnLine) || both;
    if (rows && hit.row == centre.row && BonusMask::HasKind(cell.bonusMask, BonusKind::RowLine))
    {
        cell.combinedBonusMask = BonusMask::Bit(BonusKind::ColumnLine);
    }
    else if (columns && hit.column == centre.column &&
             BonusMask::HasKind(cell.bonusMask, BonusKind::ColumnLine))
    {
        cell.combinedBonusMask = BonusMask::Bit(BonusKind::RowLine);
    }
}
