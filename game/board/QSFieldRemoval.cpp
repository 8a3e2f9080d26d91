// The chain board's removal: bonus expansion, hits beside the chain, scoring, goal booking and
// the destruction of cells as their delays run out.
#include "Engine/Strings/StringTable.h"
#include "game/board/BoardEvents.h"
#include "game/board/BonusMask.h"
#include "game/board/LevelDesc.h"
#include "game/board/QSField.h"
#include "game/board/TileObject.h"
#include "game/map/DescObstacle.h"
#include "game/play/GameFX.h"
#include "game/profile/Settings.h"
#include "game/shell/CellSize.h"
#include "game/shell/GameSounds.h"
#include "game/shell/GameplaySettings.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr float kSweepMs = 50.0f;
constexpr int32_t kSecondKindCode = 519;
constexpr int32_t kMaxActivationRounds = QSField::kSize * QSField::kSize + 1;

bool HasKind(uint32_t mask, int32_t kind)
{
    return (mask & (1u << kind)) != 0;
}

uint32_t EffectiveMask(const BoardCell& cell)
{
    return cell.combinedBonusMask != 0 ? cell.combinedBonusMask : cell.bonusMask;
}

bool Contains(const std::vector<BoardPoint>& list, BoardPoint p)
{
    return std::find(list.begin(), list.end(), p) != list.end();
}

int32_t ScoreAt(size_t k)
{
    const std::vector<int32_t>& scores = GameplaySettings::ScorePerTile;
    if (scores.empty())
    {
        return 0;
    }
    return scores[std::min(k, scores.size() - 1)];
}

std::u16string DecimalText(int32_t value)
{
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

bool SamePoint(Engine::Point a, Engine::Point b)
{
    return a.x == b.x && a.y == b.y;
}

} // namespace

int32_t QSField::LineLength() const
{
    return (Settings::LightningBonusPower == 2 ? 7 : 5) + 2 * ExtraBonusLevel;
}

bool QSField::IsHoleAt(int32_t row, int32_t column)
{
    const BoardCell* cell = GetCell(row, column);
    return cell != nullptr && cell->IsHole();
}

void QSField::EnterRemovalState()
{
    FirstDestroyPending = true;
    ExpandBonuses(RemovalExpansion);
    ClearHitMarks();
    MarkObstacleHits(false);
    UnmarkDrops();
    ScoreChain();
    AutoChainRemoval = false;
    AccumulateBonuses(false);
    if (const int32_t kinds = CountPendingBonusKinds(); kinds > 0)
    {
        GameFX::StartBombBirth(BonusBirthPoint, StateTimer);
        BoardEvents::BonusesCreated(kinds);
    }
    ScoreRemoval();
}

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

void QSField::ExpandBonuses(int32_t mode)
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
                ActivateBonus(p, mode);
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
            if (mode == ChainPreviewExpansion)
            {
                CollectBonusHitCells(marked);
            }
        }
        toActivate.clear();
        for (const BoardPoint p : marked)
        {
            const BoardCell& cell = *GetCell(p);
            const bool usable = cell.combinedBonusMask != 0 ||
                                (cell.bonusMask != 0 && !cell.IsChained() &&
                                 cell.mark != CellMark::Preview && cell.object == nullptr);
            if (usable && !Contains(toActivate, p))
            {
                toActivate.push_back(p);
            }
        }
        if (toActivate.size() == activated.size())
        {
            return;
        }
    }
}

void QSField::ActivateBonus(BoardPoint p, int32_t mode)
{
    const BoardCell& cell = *GetCell(p);
    std::vector<int32_t> kinds;
    BonusMask::ToList(cell, kinds, cell.combinedBonusMask != 0);
    const int32_t length = LineLength();
    std::vector<BoardPoint> cells;
    std::vector<int32_t> distances;
    auto apply = [&](int32_t kind)
    {
        ApplyBonusHits(p, cells, distances, mode);
        if (mode == RemovalExpansion)
        {
            BonusBlasts.push_back(BonusBlast{cells, p, kind});
        }
    };
    for (const int32_t kind : kinds)
    {
        switch (kind)
        {
        case 1:
            LineRange(p, length, true, cells, distances);
            break;
        case 2:
            LineRange(p, length, false, cells, distances);
            break;
        case 3:
            LineRange(p, length, true, cells, distances);
            apply(1);
            cells.clear();
            distances.clear();
            LineRange(p, length, false, cells, distances);
            apply(2);
            continue;
        case 4:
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
        case 5:
            BlockRange(p, cells, distances);
            break;
        default:
            continue;
        }
        apply(kind);
    }
}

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
        if (half > 1 && hole(1))
        {
            start = 2;
        }
    }
    else if (start == 1 && half > 1 && hole(1))
    {
        start = 2;
    }
    int32_t end = start + length - 1;
    if (end == kSize - 1 && hole(kSize - 1))
    {
        --start;
        --end;
    }
    if (end == kSize - 2 && hole(kSize - 2))
    {
        --start;
        --end;
    }
    for (int32_t i = start; i <= end; ++i)
    {
        if (i >= 0 && i < kSize && !hole(i))
        {
            cells.push_back(at(i));
            distances.push_back(std::abs(i - c));
        }
    }
}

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
                distances.push_back(std::max(std::abs(r - p.row), std::abs(c - p.column)));
            }
        }
    }
}

void QSField::ApplyBonusHits(BoardPoint centre, const std::vector<BoardPoint>& cells,
                             const std::vector<int32_t>& distances, int32_t mode)
{
    const float centreDelay = GetCell(centre)->removalDelay;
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
            if (!(cells[i] == centre))
            {
                CrossLineBonus(centre, cells[i]);
            }
            continue;
        }
        if (!cell.IsMarkedForRemoval())
        {
            cell.mark = mode;
        }
        if (mode == RemovalExpansion)
        {
            const float delay = static_cast<float>(distances[i]) * kSweepMs + from;
            cell.removalDelay = cell.removalDelay == BoardCell::kNotScheduled
                                    ? delay
                                    : std::min(cell.removalDelay, delay);
        }
    }
}

void QSField::CrossLineBonus(BoardPoint centre, BoardPoint hit)
{
    const uint32_t sweep = EffectiveMask(*GetCell(centre));
    BoardCell& cell = *GetCell(hit);
    if (cell.IsChained() || cell.combinedBonusMask != 0 || cell.object != nullptr ||
        HasKind(cell.bonusMask, 3))
    {
        return;
    }
    const bool rows = HasKind(sweep, 1) || HasKind(sweep, 3);
    const bool columns = HasKind(sweep, 2) || HasKind(sweep, 3);
    if (rows && hit.row == centre.row && HasKind(cell.bonusMask, 1))
    {
        cell.combinedBonusMask = 1u << 2;
    }
    else if (columns && hit.column == centre.column && HasKind(cell.bonusMask, 2))
    {
        cell.combinedBonusMask = 1u << 1;
    }
}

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
            if (!diagonals && dr != 0 && dc != 0 && !cell->secondKind)
            {
                continue;
            }
            if (chainedOnly && !cell->IsChained())
            {
                continue;
            }
            if (selectableOnly && (cell->type == BoardCell::kEmpty || cell->object != nullptr ||
                                   IsObjectHeadingTo(n)))
            {
                continue;
            }
            out.push_back(n);
        }
    }
}

void QSField::MarkObstacleHits(bool previewOnly)
{
    HitMap.fill(false);
    std::vector<BoardPoint> neighbours;
    ForEachCell(
        [&](BoardCell& cell, BoardPoint p)
        {
            bool& hit = HitMap[static_cast<size_t>(p.row * kSize + p.column)];
            const bool diamond = cell.type == BoardCell::kDiamond;
            if (cell.IsMarkedForRemoval())
            {
                hit = cell.object != nullptr || diamond;
                return;
            }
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
            cell.OnHitObstacle();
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

void QSField::HitCell(BoardPoint p)
{
    int32_t objects = 0;
    int32_t chips = 0;
    CountHits(p, false, objects, chips);
}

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

void QSField::ScoreChain()
{
    std::vector<BoardPoint> chain;
    CollectChainFromHead(chain);
    // The walk runs from the head back; the first cell drawn scores the first entry.
    std::reverse(chain.begin(), chain.end());
    std::array<int32_t, 7> kinds{};
    int32_t bonuses = 0;
    std::vector<int32_t> own;
    for (size_t k = 0; k < chain.size(); ++k)
    {
        BoardCell& cell = *GetCell(chain[k]);
        cell.scoreValue = ScoreAt(k);
        BonusMask::ToList(cell, own, false);
        for (const int32_t kind : own)
        {
            ++kinds[static_cast<size_t>(kind)];
            ++bonuses;
        }
        if (cell.type == BoardCell::kJoker)
        {
            ++kinds[6];
        }
    }
    ForEachCell(
        [](BoardCell& cell, BoardPoint)
        {
            if (cell.IsMarkedForRemoval() && !cell.IsChained())
            {
                cell.scoreValue = ScoreAt(0);
            }
        });
    const auto length = static_cast<int32_t>(chain.size());
    BoardEvents::RecordChain(length, kinds);
    BoardEvents::ChainMatched(length, CountChained(false), bonuses);
}

int32_t QSField::AddScore(const std::vector<BoardPoint>& cells, int32_t fixed)
{
    const LevelDesc& level = TheLevelDesc;
    const bool fly = level.ScoreEnabled &&
                     (level.ScoreRequired || level.Mode == LevelMode::Score) &&
                     level.Score < level.TargetScore();
    int32_t total = 0;
    for (const BoardPoint p : cells)
    {
        const BoardCell& cell = *GetCell(p);
        int32_t points = fixed != 0 ? fixed : cell.scoreValue;
        if (level.Expert)
        {
            points = static_cast<int32_t>(static_cast<float>(points) *
                                          GameplaySettings::ExpertModeScoreMultiplier);
        }
        ScoreItems.push_back(ScoreItem{p, points, cell.IsChained(), fly});
        total += points;
    }
    BoardEvents::TurnScored(total);
    return total;
}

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
    BoardEvents::ChipsDestroyed(static_cast<int32_t>(marked.size()));
}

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
        if (HasKind(mask, 1) || HasKind(mask, 3))
        {
            add(2 * n + 1);
        }
        if (HasKind(mask, 2) || HasKind(mask, 3))
        {
            add(2 * n + 2);
        }
        if (HasKind(mask, 3))
        {
            add(2 * n + 3);
        }
        if (HasKind(mask, 4) || HasKind(mask, 5))
        {
            add(2 * n + 4);
        }
        if (HasKind(mask, 5))
        {
            add(2 * n + 5);
        }
        if (mask != 0)
        {
            add(2 * n + 6);
        }
    }
    return slots;
}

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
        for (size_t s = 0; s < counts.size(); ++s)
        {
            const auto slot = static_cast<int32_t>(s);
            if (GoalCodeOfSlot(slot) != goals[g].GoalCode || counts[s] < r)
            {
                continue;
            }
            int32_t taken = 0;
            for (auto it = marked.rbegin(); it != marked.rend() && taken < r; ++it)
            {
                if (CountRemovedByColour({*it})[s] > 0)
                {
                    ++taken;
                    GoalItems.push_back(GoalItem{*it, slot, taken == r, static_cast<int32_t>(g)});
                }
            }
            counts[s] -= r;
        }
    }
}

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
            if (cell.removalDelay >= 0.0f)
            {
                cell.removalDelay -= dt;
            }
            if (cell.removalDelay > 0.0f)
            {
                return;
            }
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
        BoardEvents::TilesDestroyed(cleared);
    }
}

Engine::Rect QSField::CellSquare(const BoardCell& cell) const
{
    const float half = CellSize / 2.0f;
    return Engine::Rect{cell.centre.x - half, cell.centre.y - half, cell.centre.x + half,
                        cell.centre.y + half};
}

void QSField::DestroyCell(BoardPoint p)
{
    BoardCell& cell = *GetCell(p);
    if (cell.IsMarkedForRemoval() && cell.object == nullptr && cell.tileLayers > 0)
    {
        const int32_t old = cell.tileLayers;
        --cell.tileLayers;
        cell.RefreshVisual();
        GameFX::StartTileBreak(cell.centre, old);
    }
    HitCell(p);
    PlayBlasts(p);
    if (cell.IsMarkedForRemoval())
    {
        cell.PlayDestroy();
        PlayColourSound(cell.type);
        PlayCellBonusFx(p);
    }
    ShowScoreText(p);
    cell.scoreValue = 0;
    cell.removalDelay = BoardCell::kNotScheduled;
}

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
        if (blast.kind <= 3 && !blast.cells.empty())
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
                    GameFX::StartLine(from, end);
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
                    GameFX::StartLine(from, to);
                }
            }
        }
        const int32_t kind = blast.kind;
        BonusBlasts.erase(BonusBlasts.begin() + static_cast<std::ptrdiff_t>(i));
        if (kind >= 1 && kind <= 5)
        {
            // The apply sounds follow the bonus kinds from kind 1.
            GameSounds::PlayUiSound(GameSounds::EffectSound::BonusApply1 + kind - 1);
        }
    }
}

void QSField::PlayCellBonusFx(BoardPoint p)
{
    const BoardCell& cell = *GetCell(p);
    for (size_t i = 0; i < GoalItems.size();)
    {
        const GoalItem item = GoalItems[i];
        if (!(item.cell == p))
        {
            ++i;
            continue;
        }
        GoalItems.erase(GoalItems.begin() + static_cast<std::ptrdiff_t>(i));
        GameFX::StartChipFly(cell.type, BonusMask::LowestKind(cell.bonusMask), CellSquare(cell),
                             item.slot, item.last, item.goalIndex);
    }
}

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
    if (item->fly)
    {
        GameFX::StartScoreFly(item->points, item->chained ? 1 : 0, CellSquare(cell));
    }
    else
    {
        TheLevelDesc.AddScore(item->points, item->chained ? 1 : 0);
    }
    GameFX::StartFieldText(DecimalText(item->points), cell.centre, cell.type);
    ScoreItems.erase(item);
}

void QSField::PlayColourSound(int32_t type)
{
    GameSounds::PlayRandomOfThree(TheLevelDesc.ChipKindName(type), FirstDestroyPending);
}

bool QSField::HasNoTiles()
{
    return CountTiledCells() == 0;
}

bool QSField::HasNoObstacles()
{
    return CountObjectCells() == 0;
}

int32_t QSField::CountPlayableCells()
{
    int32_t count = 0;
    ForEachCell([&](BoardCell& cell, BoardPoint)
                { count += cell.type != BoardCell::kEmpty && !cell.IsHole() ? 1 : 0; });
    return count;
}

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
