#pragma once

#include "game/shell/LevelId.h"

class LevelPack;

// The level packs with their progress. Declared for the exit record and the level
// preparation; the progress module fills it in.
class LevelPacks
{
public:
    // The last open level, {-1, 0} when none.
    static void LastOpenLevel(LevelId& level);
    // The first pack whose level list holds the number, or none.
    static LevelPack* FindByLevelId(int32_t number);
};
