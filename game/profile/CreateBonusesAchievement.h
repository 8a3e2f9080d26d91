#pragma once

#include "game/profile/StepsAchievement.h"

// Counts the bonuses created.
class CreateBonusesAchievement : public StepsAchievement
{
public:
    CreateBonusesAchievement();
};
