#include "game/map/LevelPacks.h"

void LevelPacks::LastOpenLevel(LevelId& level)
{
    level = LevelId{};
}
