#include "game/board/BoardEvents.h"

#include "game/profile/Analytics.h"
#include "game/profile/GameSignal.h"
#include "game/profile/ProgressFunnel.h"
#include "game/profile/Statistics.h"

namespace BoardEvents
{

void ChainMatched(int32_t length, int32_t marked, int32_t bonuses)
{
    ChainMatchedSignal.Fire(length, marked, bonuses);
}

void TurnScored(int32_t points)
{
    TurnScoredSignal.Fire(points);
}

void ChipsDestroyed(int32_t chips)
{
    FireChipsDestroyed(chips);
}

void TilesDestroyed(int32_t tiles)
{
    TilesDestroyedSignal.Fire(tiles);
}

void BonusesCreated(int32_t kinds)
{
    FireBonusesCreated(kinds);
}

void RecordChain(int32_t length, const std::array<int32_t, 7>& bonuses)
{
    TheStatistics().RecordChain(length, bonuses);
}

void RecordLevelScore(int32_t score)
{
    TheStatistics().RecordLevelScore(score);
}

void LevelEnd(bool won)
{
    TheStatistics().OnLevelEnd(won);
}

void RemovalLeft(int32_t movesUsed)
{
    Funnel::OnFieldStateLeave(movesUsed, GetCurrentLevelId());
}

void TutorialStepEnded(int32_t step)
{
    Funnel::OnTutorialAction(step, GetCurrentLevelId());
}

} // namespace BoardEvents
