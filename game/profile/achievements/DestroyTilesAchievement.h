#pragma once

#include "game/profile/achievements/StepsAchievement.h"

// Counts the tiles destroyed.
class DestroyTilesAchievement : public StepsAchievement
{
public:
    DestroyTilesAchievement();
};
