// The chain board's hits beside the chain: the neighbours of a cell, the objects and diamonds
// next to the chain, the drops a removal never takes, and the hit flags cleared.
#include "game/board/DescObstacle.h"
#include "game/board/QSField.h"
#include "game/board/TileObject.h"

// Refills out with the neighbours of p in row order, leaving out p itself, holes and places off
// the board. The three flags narrow the result independently of each other.
void QSField::CollectNeighbours(BoardPoint p, bool chainedOnly, bool selectableOnly, bool diagonals,
                                std::vector<BoardPoint>& out)
{
    out.clear();
    for (int32_t dr = -1; dr <= 1; ++dr)
    {
        for (int32_t dc = -1; dc <= 1; ++dc)
        {
            const BoardPoint n{p.row + dr, p.column + dc};
            const BoardCell* cell = GetCell(n);
            if ((dr == 0 && dc == 0) || cell == nullptr || cell->IsHole())
            {
                continue;
            }
            // The flag read is the neighbour's, not that of p: even without diagonals, a corner
            // neighbour with secondKind set still counts.
            if (!diagonals && dr != 0 && dc != 0 && !cell->secondKind)
            {
                continue;
            }
            if (chainedOnly && !cell->IsChained())
            {
                continue;
            }
            // A cell another object is walking to counts as taken already. That test scans the
            // whole board for each neighbour, so it comes last.
            if (selectableOnly && (cell->type == BoardCell::kEmpty || cell->object != nullptr ||
                                   IsObjectHeadingTo(n)))
            {
                continue;
            }
            out.push_back(n);
        }
    }
}

// Rebuilds HitMap from scratch for CountHits to read. A preview stops at the map; otherwise cells
// hit from beside also get a removalDelay, without which UpdateRemoval would pass them over.
void QSField::MarkObstacleHits(bool previewOnly)
{
    HitMap.fill(false);
    std::vector<BoardPoint> neighbours;
    ForEachCell(
        [&](BoardCell& cell, BoardPoint p)
        {
            bool& hit = HitMap[static_cast<size_t>(p.row * kSize + p.column)];
            const bool diamond = cell.type == BoardCell::kDiamond;
            // A marked cell keeps the delay it has and needs no chained neighbour; it is on the
            // map only if it holds an object or is a diamond.
            if (cell.IsMarkedForRemoval())
            {
                hit = cell.object != nullptr || diamond;
                return;
            }
            // An object without a description counts as type 0 and so can be hit from beside.
            const int32_t objectType = cell.object != nullptr && cell.object->Desc != nullptr
                                           ? cell.object->Desc->Type
                                           : 0;
            // Objects that fill their cell are hit only by a bonus reaching them.
            const bool besideHit =
                (cell.object != nullptr && (objectType < 1 || objectType > 4)) || diamond;
            if (!besideHit)
            {
                return;
            }
            CollectNeighbours(p, true, false, false, neighbours);
            if (neighbours.empty())
            {
                return;
            }
            hit = true;
            if (previewOnly)
            {
                return;
            }
            // The cell takes the earliest delay around it: unscheduled, with neighbours due at 120
            // and 80, it ends at 80 and is hit along with the first of them.
            for (const BoardPoint n : neighbours)
            {
                const float delay = GetCell(n)->removalDelay;
                if (cell.removalDelay == BoardCell::kNotScheduled || delay < cell.removalDelay)
                {
                    cell.removalDelay = delay;
                }
            }
        });
}

// Relies on HitMap from the last MarkObstacleHits. An object takes precedence over the chip count,
// and a marked cell without an object adds to neither. With countOnly the board stays as it is.
void QSField::CountHits(BoardPoint p, bool countOnly, int32_t& objects, int32_t& chips)
{
    if (!HitMap[static_cast<size_t>(p.row * kSize + p.column)])
    {
        return;
    }
    BoardCell& cell = *GetCell(p);
    if (cell.object != nullptr)
    {
        ++objects;
        if (!countOnly)
        {
            cell.OnHitObstacle(Listener());
            cell.ClearChainLinks();
        }
    }
    else if (!cell.IsHole() && !cell.IsMarkedForRemoval())
    {
        ++chips;
        if (!countOnly)
        {
            cell.mark = CellMark::Hit;
        }
    }
}

// Applies the hit for real and drops the counts; DestroyCell calls it before it tests the removal
// mark, which the hit may change.
void QSField::HitCell(BoardPoint p)
{
    int32_t objects = 0;
    int32_t chips = 0;
    CountHits(p, false, objects, chips);
}

// Works on the order of the type values: kDrop and all above it are treated alike. It must run
// before ScoreRemoval collects the marked cells for points and goals.
void QSField::UnmarkDrops()
{
    ForEachCell(
        [](BoardCell& cell, BoardPoint)
        {
            if (cell.IsMarkedForRemoval() && cell.type >= BoardCell::kDrop)
            {
                cell.ClearChainLinks();
            }
        });
}

// Chained cells keep their combinedBonusMask, while predictedHit is dropped on them as well, so
// CollectBonusHitCells finds nothing until new hits are predicted.
void QSField::ClearHitMarks()
{
    ForEachCell(
        [](BoardCell& cell, BoardPoint)
        {
            if (cell.IsHole())
            {
                return;
            }
            cell.predictedHit = false;
            if (!cell.IsChained())
            {
                cell.combinedBonusMask = 0;
            }
        });
}
