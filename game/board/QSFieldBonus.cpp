// The chain board's bonuses: merging a chain's bonuses onto its head, the credit a chain earns,
// and a bonus settling on its chip.
#include "game/board/BoardEvents.h"
#include "game/board/BonusMask.h"
#include "game/board/LevelDesc.h"
#include "game/board/QSField.h"
#include "game/values/GameplaySettings.h"

#include <cmath>

namespace
{

// SetBonus adds the conversion score only while State holds this value.
constexpr int32_t kConvertState = 13;

} // namespace

void QSField::PreviewChainBonus(bool chained)
{
    MergeChainBonuses(chained, ExtraBonusLevel);
}

// Counts the bonus kinds on the chosen cells, lets GameplaySettings combine the counts and stores
// the result as a mask on the chain head. extraLevel is a reference, so PreviewChainBonus hands
// over the ExtraBonusLevel member itself, which LineLength later reads.
void QSField::MergeChainBonuses(bool chained, int32_t& extraLevel)
{
    std::array<int32_t, kBonusKindCount> counters{};
    bool anyBonus = false;
    std::vector<BonusKind> kinds;
    ForEachCell(
        [&](BoardCell& cell, BoardPoint)
        {
            const bool chosen = chained ? cell.IsChained() : cell.mark == CellMark::Preview;
            if (!chosen)
            {
                return;
            }
            // An earlier merge may have left a result here, for instance when this cell was the
            // head. It has to go because a nonzero combined mask takes precedence over the cell's
            // own bonus.
            cell.combinedBonusMask = 0;
            BonusMask::ToList(cell, kinds, false);
            for (const BonusKind kind : kinds)
            {
                ++counters[BonusIndex(kind)];
                anyBonus = true;
            }
        });
    BoardCell* head = GetCell(ChainHead);
    // With no bonus in the chain, extraLevel keeps its value and the masks cleared above stay at
    // zero.
    if (head == nullptr || !anyBonus)
    {
        return;
    }
    GameplaySettings::CombineBonusCounts(counters, extraLevel);
    for (const BonusKind kind : BonusMask::kKinds)
    {
        // The mask records presence, not number: a count of 3 sets the same bit as a count of 1.
        if (counters[BonusIndex(kind)] > 0)
        {
            head->combinedBonusMask |= BonusMask::Bit(kind);
        }
    }
}

// Codes 0 and 1 are a falling and a rising row, 2 and 3 a falling and a rising column, 4 to 7 the
// diagonals, and 8 means no usable step. From row 3, column 4 to row 2, column 5, dr is -1 and dc
// is 1, which gives 5.
int32_t QSField::GetLastStepDirection() const
{
    if (!PreviousHead.IsOnBoard() || !ChainHead.IsOnBoard())
    {
        return 8;
    }
    const int32_t dr = ChainHead.row - PreviousHead.row;
    const int32_t dc = ChainHead.column - PreviousHead.column;
    if (std::abs(dr) > 1 || std::abs(dc) > 1 || (dr == 0 && dc == 0))
    {
        return 8;
    }
    if (dc == 0)
    {
        return dr < 0 ? 0 : 1;
    }
    if (dr == 0)
    {
        return dc < 0 ? 2 : 3;
    }
    if (dr < 0)
    {
        return dc < 0 ? 4 : 5;
    }
    return dc < 0 ? 6 : 7;
}

// Adds the chain's refill to a running fraction and turns the whole part into pending bonuses.
// With 0.7 carried over and a refill of 0.6, the sum 1.3 yields one bonus and leaves 0.3. A
// preview reports the same counts but puts the accumulator back to 0.7.
void QSField::AccumulateBonuses(bool preview)
{
    // Cleared even when no credit follows, so counts from an earlier preview cannot be placed.
    PendingBonusCounts.fill(0);
    const float before = BonusAccumulator;
    const std::vector<int32_t>& lightning = GameplaySettings::LightningBonus;
    const int32_t index = GameplaySettings::LightningBonusIndex;
    const bool hasEntry = index >= 0 && index < static_cast<int32_t>(lightning.size());
    if (hasEntry && TheLevelDesc.BonusesOnFieldEnabled)
    {
        const float v = GameplaySettings::GetBonusRefill(CountChained(true));
        BonusAccumulator += v;
        const auto whole = static_cast<int32_t>(BonusAccumulator);
        const BonusKind kind = GameplaySettings::GetBonusForChip(GetLastStepDirection());
        PendingBonusCounts[BonusIndex(kind)] += whole;
        BonusAccumulator -= static_cast<float>(whole);
        // A refill of exactly zero also discards the fraction carried over from earlier chains.
        if (v == 0.0f)
        {
            BonusAccumulator = 0.0f;
        }
        if (preview)
        {
            BonusAccumulator = before;
        }
    }
    // BuildBonusFlightPath starts the flights from this point, so it needs a value even when the
    // chain has no head.
    if (const BoardCell* head = GetCell(ChainHead))
    {
        BonusBirthPoint = head->centre;
    }
    else
    {
        BonusBirthPoint = Engine::Point{(FieldRect.x0 + FieldRect.x1) / 2.0f, FieldRect.y0};
    }
}

// Counts kinds, not bonuses: pending counts of 2, 0 and 1 give 2.
int32_t QSField::CountPendingBonusKinds() const
{
    int32_t kinds = 0;
    for (const int32_t count : PendingBonusCounts)
    {
        kinds += count > 0 ? 1 : 0;
    }
    return kinds;
}

void QSField::SetBonus(BoardPoint p, BonusKind kind)
{
    BoardCell* cell = GetCell(p);
    if (cell == nullptr)
    {
        return;
    }
    // The chip may have gone while the bonus flew: every code from the empty cell up (gaps,
    // holes, diamonds, drops) is no chip and must not take it. A converted move still scores.
    const bool hasChip = cell->type < BoardCell::kEmpty;
    // A joker replaces the chip's type, while the other kinds keep the type and overwrite its
    // bonus mask.
    if (hasChip && kind == BonusKind::Joker)
    {
        cell->type = BoardCell::kJoker;
        cell->RefreshVisual();
    }
    else if (hasChip)
    {
        cell->bonusMask = BonusMask::Bit(kind);
        BoardEvents::StartBombBoom(cell->centre);
        cell->RefreshVisual();
    }
    if (State == kConvertState)
    {
        // The first converted move earns the base score and each later one adds a step: with
        // ConvertedMoves at 3, the base plus twice the addition.
        const int32_t points = (ConvertedMoves - 1) * GameplaySettings::EndLevelBonusScoreAdd +
                               GameplaySettings::EndLevelBonusScore;
        AddScore({p}, points);
        ShowScoreText(p);
    }
    RestartMoveSearch();
}
