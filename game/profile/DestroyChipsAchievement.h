#pragma once

#include "game/profile/StepsAchievement.h"

// Counts the chips destroyed.
class DestroyChipsAchievement : public StepsAchievement
{
public:
    DestroyChipsAchievement();
};
