#include "game/play/ChipFlyFX.h"

#include "game/board/LevelDesc.h"
#include "game/shell/GameSounds.h"

namespace
{

constexpr int32_t kChipsMode = 2;
constexpr int32_t kChainsMode = 4;
constexpr int kEndFlySound = 0;

} // namespace

void ChipFlyFX::OnFinish()
{
    if (TheLevelDesc.Mode == kChipsMode)
    {
        TheLevelDesc.CountChipCut(GoalItem);
    }
    else if (TheLevelDesc.Mode == kChainsMode && Chain)
    {
        TheLevelDesc.CountChainCut(GoalItem, GoalIndex);
    }
    GameSounds::PlayMatch3Sound(kEndFlySound);
}
