#pragma once

#include "game/profile/achievements/StepsAchievement.h"

// Counts the obstacles destroyed.
class DestroyObstaclesAchievement : public StepsAchievement
{
public:
    DestroyObstaclesAchievement();
};
