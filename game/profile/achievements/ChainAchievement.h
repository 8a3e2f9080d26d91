#pragma once

#include "game/profile/achievements/StepsAchievement.h"

#include <cstdint>

// Counts the chains of at least the minimum length.
class ChainAchievement : public StepsAchievement
{
public:
    ChainAchievement();
    void Load(const Engine::DescNode& node) override;

    int32_t MinChainLength = 0;
};
