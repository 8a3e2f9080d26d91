/*
 * The reports here have empty bodies, so calling them changes no state and their arguments are
 * dropped.
 */
#include "game/board/BoardEvents.h"

namespace BoardEvents
{

void ChainMatched(int32_t, int32_t, int32_t) {}
void TurnScored(int32_t) {}
void ChipsDestroyed(int32_t) {}
void TilesDestroyed(int32_t) {}
void BonusesCreated(int32_t) {}
void RecordChain(int32_t, const std::array<int32_t, 7>&) {}
void RecordLevelScore(int32_t) {}
void LevelEnd(bool) {}
void RemovalLeft(int32_t) {}
void TutorialStepEnded(int32_t) {}

} // namespace BoardEvents
