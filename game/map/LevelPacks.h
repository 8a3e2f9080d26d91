#pragma once

#include "game/shell/LevelId.h"

// The level packs with their progress. Declared for the exit record; the progress module
// fills it in.
class LevelPacks
{
public:
    // The last open level, {-1, 0} when none.
    static void LastOpenLevel(LevelId& level);
};
