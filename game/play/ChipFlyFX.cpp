#include "game/play/ChipFlyFX.h"

#include "game/board/LevelDesc.h"
#include "game/shell/GameSounds.h"

void ChipFlyFX::OnFinish()
{
    if (TheLevelDesc.Mode == LevelMode::Chips)
    {
        TheLevelDesc.CountChipCut(GoalItem);
    }
    else if (TheLevelDesc.Mode == LevelMode::Chains && Chain)
    {
        TheLevelDesc.CountChainCut(GoalItem, GoalIndex);
    }
    GameSounds::PlayMatch3Sound(GameSounds::Match3Sound::EndFly);
}
