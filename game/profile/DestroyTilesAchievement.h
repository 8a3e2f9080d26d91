#pragma once

#include "game/profile/StepsAchievement.h"

// Counts the tiles destroyed.
class DestroyTilesAchievement : public StepsAchievement
{
public:
    DestroyTilesAchievement();
};
