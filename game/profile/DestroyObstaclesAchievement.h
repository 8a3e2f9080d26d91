#pragma once

#include "game/profile/StepsAchievement.h"

// Counts the obstacles destroyed.
class DestroyObstaclesAchievement : public StepsAchievement
{
public:
    DestroyObstaclesAchievement();
};
