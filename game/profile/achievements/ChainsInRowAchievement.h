#pragma once

#include "game/profile/achievements/TriggerAchievement.h"

#include <cstdint>

// Reached by a run of long enough chains within one level.
class ChainsInRowAchievement : public TriggerAchievement
{
public:
    ChainsInRowAchievement();
    void Load(const Engine::DescNode& node) override;

    int32_t MinSequenceLength = 0;
    int32_t MinChainLength = 0;
};
