#pragma once

#include "game/profile/achievements/StepsAchievement.h"

#include <cstdint>

// Counts the stars gained over the best stars a level had before.
class StarsAchievement : public StepsAchievement
{
public:
    StarsAchievement();

    int32_t RememberedStars = 0;
};
