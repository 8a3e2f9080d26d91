// The chain board's new bonuses: the chips that may take one, the flights that carry them there
// and the bonuses a level starts with.
#include "game/board/BoardEvents.h"
#include "game/board/BonusMask.h"
#include "game/board/LevelDesc.h"
#include "game/board/Polyline.h"
#include "game/board/QSField.h"
#include "game/board/TileObject.h"
#include "game/values/CellSize.h"
#include "game/values/GameplaySettings.h"

#include <algorithm>

namespace
{

constexpr float kFlightMarginMs = 50.0f;

// An index outside the list, or an empty list, gives 0, which PlaceStartBonuses takes as no bonus
// of that kind.
int32_t EntryOf(const std::vector<int32_t>& list, int32_t index)
{
    return index >= 0 && index < static_cast<int32_t>(list.size())
               ? list[static_cast<size_t>(index)]
               : 0;
}

// A chip that already has a bonus is refused because SetBonus would overwrite it. Objects on the
// cell are not looked at here; PlacePendingBonuses tests for them.
bool CanTakeBonus(const BoardCell& cell)
{
    return cell.type != BoardCell::kEmpty && !cell.IsHole() && cell.bonusMask == 0 &&
           cell.type < BoardCell::kDrop && cell.type != BoardCell::kDiamond;
}

bool Contains(const std::vector<BoardPoint>& points, BoardPoint p)
{
    return std::find(points.begin(), points.end(), p) != points.end();
}

} // namespace

// Chooses cells by the same rule as MergeChainBonuses but reads their own bonuses, not the
// combined mask on the head.
void QSField::CollectChainBonusCells(bool chained, std::vector<BoardPoint>& out)
{
    out.clear();
    ForEachCell(
        [&](BoardCell& cell, BoardPoint p)
        {
            const bool chosen = chained ? cell.IsChained() : cell.mark == CellMark::Preview;
            if (chosen && cell.bonusMask != 0)
            {
                out.push_back(p);
            }
        });
}

void QSField::CollectBonusCells(std::vector<BoardPoint>& out)
{
    out.clear();
    ForEachCell(
        [&](BoardCell& cell, BoardPoint p)
        {
            if (cell.bonusMask != 0)
            {
                out.push_back(p);
            }
        });
}

// Cells that BoardEvents reports as targeted are left out, so that a second bonus does not head
// for the same chip. The order matters: PlacePendingBonuses takes targets from the back.
void QSField::CollectBonusTargets(std::vector<BoardPoint>& out)
{
    std::vector<BoardPoint> targeted;
    BoardEvents::CollectBonusTargets(targeted);
    out.clear();
    ForEachCell(
        [&](BoardCell& cell, BoardPoint p)
        {
            if (CanTakeBonus(cell) && !(p == ChainHead) && !Contains(targeted, p))
            {
                out.push_back(p);
            }
        });
    CellList::Shuffle(out);
    // The head goes last, so it is the first target taken.
    const BoardCell* head = GetCell(ChainHead);
    if (head != nullptr && CanTakeBonus(*head) && !Contains(targeted, ChainHead))
    {
        out.push_back(ChainHead);
    }
}

// Launches the pending bonuses at tutorial cells if there are any, otherwise at the collected
// ones. The kinds share one target list, and each target is used at most once.
void QSField::PlacePendingBonuses()
{
    std::vector<BoardPoint> targets;
    BoardEvents::TutorialBonusCells(targets);
    if (targets.empty())
    {
        CollectBonusTargets(targets);
    }
    for (const BonusKind kind : BonusMask::kKinds)
    {
        // A reference, so launches are deducted from the field itself; whatever finds no target
        // stays pending.
        int32_t& count = PendingBonusCounts[BonusIndex(kind)];
        while (count > 0 && !targets.empty())
        {
            const BoardPoint target = targets.back();
            targets.pop_back();
            const BoardCell* cell = GetCell(target);
            // An unsuitable target is thrown away without costing a bonus: with two pending and
            // three targets, one of them refused, both still launch.
            if (cell == nullptr || cell->object != nullptr ||
                (kind == BonusKind::Joker && cell->type == BoardCell::kJoker))
            {
                continue;
            }
            LaunchBonus(target, kind);
            --count;
        }
    }
}

// Returns the birth point, the near corner, the far corner and the target. BonusBirthPoint must be
// set beforehand, as AccumulateBonuses and PlaceStartBonuses do.
std::vector<Engine::Point> QSField::BuildBonusFlightPath(Engine::Point to) const
{
    const Engine::Rect& f = FieldRect;
    const float cx = (f.x0 + f.x1) / 2.0f;
    const float cy = (f.y0 + f.y1) / 2.0f;
    const Engine::Point from = BonusBirthPoint;
    // From the lower half the bonus goes round the top edge, from the upper half round the
    // bottom edge, starting on its own side.
    const float edgeY = from.y >= cy ? f.y0 : f.y1;
    const float nearX = from.x < cx ? f.x0 : f.x1;
    const float farX = from.x < cx ? f.x1 : f.x0;
    return {from, Engine::Point{nearX, edgeY}, Engine::Point{farX, edgeY}, to};
}

void QSField::LaunchBonus(BoardPoint target, BonusKind kind)
{
    const BoardCell* cell = GetCell(target);
    if (cell == nullptr)
    {
        return;
    }
    const std::vector<Engine::Point> path = BuildBonusFlightPath(cell->centre);
    // The fly time depends on the path's length in cells; a cell size of zero counts as no length
    // instead of dividing by it.
    const float cells = CellSize > 0.0f ? Polyline::Length(path) / CellSize : 0.0f;
    // Capped so that the bonus lands before the state runs out: a 400 ms ConvertMove allows at
    // most 350 ms, which a fast-forward factor of 2 halves to 175.
    float ms = std::min(StateDurations[ConvertMove] - kFlightMarginMs, GetFlyTime(cells));
    // The flight runs on the screen's time, the states on the board's.
    if (FastForward)
    {
        ms /= FastForwardFactor;
    }
    BoardEvents::StartBombFly(target, kind, path, ms);
}

void QSField::PlaceStartBonuses()
{
    if (!TheLevelDesc.BonusesOnFieldEnabled)
    {
        return;
    }
    using namespace GameplaySettings;
    PendingBonusCounts.fill(0);
    PendingBonusCounts[BonusIndex(BonusKind::Joker)] =
        EntryOf(WildcardAtStart, WildcardAtStartIndex);
    PendingBonusCounts[BonusIndex(GetBombBonus())] = EntryOf(BombAtStart, BombAtStartIndex);
    // The line's kind comes from the level's lightning entry here, not from the last chain step as
    // in AccumulateBonuses.
    const BonusKind line = UndirectedLineKind(EntryOf(LightningBonus, LightningBonusIndex));
    PendingBonusCounts[BonusIndex(line)] = EntryOf(LightningAtStart, LightningAtStartIndex);
    // Must precede the placement, which builds its paths from this point. Starting exactly at the
    // centre counts as lower half and right side, so these flights pass the top right corner
    // first.
    BonusBirthPoint =
        Engine::Point{(FieldRect.x0 + FieldRect.x1) / 2.0f, (FieldRect.y0 + FieldRect.y1) / 2.0f};
    PlacePendingBonuses();
}
