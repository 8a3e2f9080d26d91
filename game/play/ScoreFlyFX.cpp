/*
 * Credits the level's score when a flight ends; until then its points are missing from
 * TheLevelDesc.
 */
#include "game/play/ScoreFlyFX.h"

#include "game/board/LevelDesc.h"
#include "game/scenes/GameSounds.h"

void ScoreFlyFX::OnFinish()
{
    TheLevelDesc.AddScore(Points, CountFlag);
    GameSounds::PlayMatch3Sound(GameSounds::Match3Sound::EndFly);
}
