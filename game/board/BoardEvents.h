#pragma once

#include <array>
#include <cstdint>

// What the board reports to the game signals, the statistics and the progress funnel. Declared
// here so the board has one place to report through; each does nothing until the signals and
// the statistics are in.
namespace BoardEvents
{

// Chain length, cells marked for removal, bonuses in the chain.
void ChainMatched(int32_t length, int32_t marked, int32_t bonuses);
void TurnScored(int32_t points);
void ChipsDestroyed(int32_t chips);
void TilesDestroyed(int32_t tiles);
void BonusesCreated(int32_t kinds);
// The statistics' chain record: its length and its bonuses per kind 0..6.
void RecordChain(int32_t length, const std::array<int32_t, 7>& bonuses);
// Ends the level there as won.
void RecordLevelScore(int32_t score);
void LevelEnd(bool won);
// The funnel's record of a left removal and of an ended tutorial step.
void RemovalLeft(int32_t movesUsed);
void TutorialStepEnded(int32_t step);

} // namespace BoardEvents
