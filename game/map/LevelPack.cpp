#include "game/map/LevelPack.h"

bool LevelPack::IsPassed(const LevelPack*, const LevelId&)
{
    return false;
}
