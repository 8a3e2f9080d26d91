#pragma once

#include "game/profile/achievements/StepsAchievement.h"

// Counts the chips destroyed.
class DestroyChipsAchievement : public StepsAchievement
{
public:
    DestroyChipsAchievement();
};
