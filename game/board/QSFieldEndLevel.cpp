// Both ends of a level on the chain board: the chips falling in at the start, and after the last
// move the conversion of the moves left, the leftover bonuses and the win or lose animations.
#include "Engine/Core/MathUtils.h"
#include "Engine/Platform/Random.h"
#include "game/board/BoardEvents.h"
#include "game/board/LevelDesc.h"
#include "game/board/QSField.h"
#include "game/values/CellSize.h"
#include "game/values/GameplaySettings.h"

#include <cmath>

namespace
{

constexpr int32_t kWinAnimation = 7;
constexpr int32_t kLoseAnimation = 8;
constexpr float kWinWaveStartMs = 100.0f;
constexpr float kLoseWaveStartMs = 300.0f;
constexpr float kWaveStepMs = 100.0f;
constexpr int32_t kDiagonals = 2 * QSField::kSize - 1;
constexpr float kScatterTurnDegrees = 5.0f;
constexpr float kPi = 3.14159265f;
// The fall-in order of the columns within a row: from the middle outwards.
constexpr int32_t kFallInColumns[QSField::kSize] = {3, 2, 4, 1, 5, 0, 6};

bool TakesPart(const BoardCell& cell)
{
    return !cell.IsHole() && cell.object == nullptr;
}

// 0 for the inner cells, 1 for the next ring, 2 for the border.
int32_t RingOf(BoardPoint p)
{
    const int32_t fromEdge = std::min(std::min(p.row, QSField::kSize - 1 - p.row),
                                      std::min(p.column, QSField::kSize - 1 - p.column));
    return std::max(0, 2 - fromEdge);
}

} // namespace

void QSField::StartFallIn()
{
    const float introMs = StateDurations[Intro];
    float startY = FieldRect.y0 - CellSize;
    for (int32_t r = kSize - 1; r >= 0; --r)
    {
        for (const int32_t c : kFallInColumns)
        {
            BoardCell& cell = Cells[r][c];
            if (!TakesPart(cell))
            {
                continue;
            }
            const Engine::Point start{cell.centre.x, startY};
            const float distance = cell.centre.y - startY;
            cell.fallIn.points = {start, cell.centre};
            cell.fallIn.controls.clear();
            cell.fallIn.startTime = 0.0f;
            // The chip lands at its share of the intro time, when it reaches its cell.
            const float share = std::sqrt(std::max(0.0f, distance) / (49.0f * CellSize));
            cell.fallIn.endTime = 1.0f;
            cell.fallInTotal = share * introMs;
            cell.fallInRemaining = cell.fallInTotal;
            cell.landingSoundPending = true;
            startY -= CellSize;
        }
    }
}

void QSField::ConvertNextMove()
{
    const LevelDesc& level = TheLevelDesc;
    // The same test as the state's timeout: were they two, the timeout could enter this state
    // again and again within one frame.
    if (!level.CanConvertMoves())
    {
        OnStateTimeout();
        return;
    }
    ++ConvertedMoves;
    TheLevelDesc.EndLevelBonusStep();
    if (level.BonusesOnFieldEnabled && level.Mode != LevelMode::Alchemy)
    {
        PendingBonusCounts.fill(0);
        const int32_t entry =
            GameplaySettings::LightningBonusIndex >= 0 &&
                    GameplaySettings::LightningBonusIndex <
                        static_cast<int32_t>(GameplaySettings::LightningBonus.size())
                ? GameplaySettings::LightningBonus[static_cast<size_t>(
                      GameplaySettings::LightningBonusIndex)]
                : 0;
        BonusKind kind = GameplaySettings::GetBombBonus();
        const BonusKind line = UndirectedLineKind(entry);
        if (line != BonusKind::None && Engine::GameRand() % 2 == 1)
        {
            kind = line;
        }
        ++PendingBonusCounts[BonusIndex(kind)];
        BonusBirthPoint = Engine::Point{0.0f, 0.0f};
        PlacePendingBonuses();
        return;
    }
    const int32_t row = 1 + Engine::GameRand() % 5;
    const int32_t column = 1 + Engine::GameRand() % 5;
    ChainHead = BoardPoint{row, column};
    SetBonus(ChainHead, BonusKind::None);
}

void QSField::ExplodeNextBonus()
{
    for (int32_t r = 0; r < kSize; ++r)
    {
        for (int32_t c = 0; c < kSize; ++c)
        {
            BoardCell& cell = Cells[r][c];
            if (cell.bonusMask == 0 || cell.object != nullptr)
            {
                continue;
            }
            if (!cell.IsHole() && !cell.IsMarkedForRemoval())
            {
                cell.mark = CellMark::Hit;
            }
            cell.removalDelay = 0.0f;
            ChainHead = BoardPoint{r, c};
            SetState(Removal);
            return;
        }
    }
}

bool QSField::InEndSequence() const
{
    switch (State)
    {
    case WaitBonusFlights:
    case ConvertMove:
    case ExplodeBonus:
    case WinWave:
    case WinBurst:
    case LoseAnimation:
        return true;
    case Removal:
    case Gravity:
    case DropExit:
        // A leftover bonus's removal and the gravity after it.
        return BonusExplosionRemoval;
    default:
        return false;
    }
}

void QSField::SpeedUpEndSequence()
{
    if (FastForward || !InEndSequence())
    {
        return;
    }
    FastForward = true;
    // A converted move scores where its bonus lands while its state lasts: the bonuses in flight
    // land sooner by the same factor, at the point of their path they had reached.
    BoardEvents::SpeedUpBonusFlights(FastForwardFactor);
}

float QSField::StartEndWave(bool won)
{
    const float first = won ? kWinWaveStartMs : kLoseWaveStartMs;
    ForEachCell(
        [&](BoardCell& cell, BoardPoint p)
        {
            if (!TakesPart(cell))
            {
                return;
            }
            cell.delayedAnimation = won ? kWinAnimation : kLoseAnimation;
            cell.animationDelay = first + kWaveStepMs * static_cast<float>(p.row + p.column);
        });
    return first + kWaveStepMs * static_cast<float>(kDiagonals);
}

float QSField::ScatterChips(Engine::Point point)
{
    const float width = FieldRect.x1 - FieldRect.x0;
    const float distances[3] = {0.4f * width, 0.5f * width, 0.6f * width};
    const float times[3] = {800.0f, 920.0f, 1040.0f};
    ForEachCell(
        [&](BoardCell& cell, BoardPoint p)
        {
            if (!TakesPart(cell))
            {
                return;
            }
            const int32_t ring = RingOf(p);
            const float turn = (static_cast<float>(Engine::GameRand()) /
                                    static_cast<float>(Engine::GameRandMax) * 2.0f -
                                1.0f) *
                               kScatterTurnDegrees * kPi / 180.0f;
            const float angle = std::atan2(cell.centre.y - point.y, cell.centre.x - point.x) + turn;
            float sine = 0.0f;
            float cosine = 0.0f;
            Engine::SinCos(sine, cosine, angle);
            const float reach = distances[ring];
            cell.fallIn.points = {cell.centre, Engine::Point{cell.centre.x + cosine * reach,
                                                             cell.centre.y + sine * reach}};
            cell.fallIn.controls.clear();
            cell.fallIn.startTime = 0.0f;
            cell.fallIn.endTime = 1.0f;
            cell.fallInTotal = times[ring];
            cell.fallInRemaining = times[ring];
            cell.landingSoundPending = false;
        });
    return times[2];
}
