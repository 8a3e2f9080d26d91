#pragma once

#include "game/profile/achievements/StepsAchievement.h"

#include <cstdint>

// Counts the completions that beat a level's best stars while that best is below the required.
class CompleteLevelsAchievement : public StepsAchievement
{
public:
    CompleteLevelsAchievement();
    void Load(const Engine::DescNode& node) override;

    int32_t MinStarsRequired = 0;
    int32_t RememberedStars = 0;
};
