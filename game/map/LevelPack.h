#pragma once

#include "game/shell/LevelId.h"

// One level pack with its level entries. Declared for the level preparation; the progress
// module fills it in.
class LevelPack
{
public:
    // The level's entry (main or alchemy by kind) has progress above 1; false without a pack.
    static bool IsPassed(const LevelPack* pack, const LevelId& level);
};
