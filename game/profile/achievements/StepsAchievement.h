#pragma once

#include "game/profile/achievements/Achievement.h"

#include <cstdint>
#include <vector>

// Counts up to its last step.
class StepsAchievement : public Achievement
{
public:
    void Load(const Engine::DescNode& node) override;
    void LoadProgress(const Engine::DescNode& node) override;
    void SaveProgress(Engine::DescWriter& writer) const override;

    // Kept within 0 and the last step; without steps the value stays 0.
    void AddValue(int32_t n);

    int32_t Value = 0;
    // Ascending thresholds.
    std::vector<int32_t> Steps;
};
