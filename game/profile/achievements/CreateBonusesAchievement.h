#pragma once

#include "game/profile/achievements/StepsAchievement.h"

// Counts the bonuses created.
class CreateBonusesAchievement : public StepsAchievement
{
public:
    CreateBonusesAchievement();
};
