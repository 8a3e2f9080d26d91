#include "game/play/ChipFlyFX.h"

#include "game/board/LevelDesc.h"
#include "game/shell/GameSounds.h"

namespace
{

constexpr int32_t kChipsMode = 2;
constexpr int32_t kChainsMode = 4;
constexpr int kEndFlySound = 0;

} // namespace

ChipFlyFX::ChipFlyFX(int32_t goalItem, bool chain, int32_t goalIndex)
    : GoalItem(goalItem), Chain(chain), GoalIndex(goalIndex),
      ChainTask(TheLevelDesc.ChainTaskOfGoal(goalIndex))
{
}

void ChipFlyFX::OnFinish()
{
    if (TheLevelDesc.Mode == kChipsMode)
    {
        TheLevelDesc.CountChipCut(GoalItem);
    }
    else if (TheLevelDesc.Mode == kChainsMode && Chain)
    {
        TheLevelDesc.CountChainCut(GoalItem, TheLevelDesc.GoalOfChainTask(ChainTask));
    }
    GameSounds::PlayMatch3Sound(kEndFlySound);
}
