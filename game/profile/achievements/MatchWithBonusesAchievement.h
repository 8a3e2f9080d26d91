#pragma once

#include "game/profile/achievements/StepsAchievement.h"

#include <cstdint>

// Counts the chains holding at least the minimum of bonuses.
class MatchWithBonusesAchievement : public StepsAchievement
{
public:
    MatchWithBonusesAchievement();
    void Load(const Engine::DescNode& node) override;

    int32_t MinBonusesInChain = 0;
};
