/*
 * Credits a flown chip at landing: the constructor turns the goal index into a chain task, and
 * OnFinish turns that task back into the goal's index at that time.
 */
#include "game/play/ChipFlyFX.h"

#include "game/board/LevelDesc.h"
#include "game/scenes/GameSounds.h"

ChipFlyFX::ChipFlyFX(int32_t goalItem, bool chain, int32_t goalIndex)
    : GoalItem(goalItem), Chain(chain), GoalIndex(goalIndex),
      ChainTask(TheLevelDesc.ChainTaskOfGoal(goalIndex))
{
}

void ChipFlyFX::OnFinish()
{
    if (TheLevelDesc.Mode == LevelMode::Chips)
    {
        TheLevelDesc.CountChipCut(GoalItem);
    }
    else if (TheLevelDesc.Mode == LevelMode::Chains && Chain)
    {
        TheLevelDesc.CountChainCut(GoalItem, TheLevelDesc.GoalOfChainTask(ChainTask));
    }
    // Played on every landing, also when nothing was counted.
    GameSounds::PlayMatch3Sound(GameSounds::Match3Sound::EndFly);
}
