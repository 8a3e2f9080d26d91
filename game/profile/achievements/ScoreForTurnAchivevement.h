#pragma once

#include "game/profile/achievements/StepsAchievement.h"

#include <cstdint>

// Counts the turns that scored at least the minimum. The class name keeps the design's spelling
// ("Achivevement"): it is also the section tag in "ad.desc", letter for letter.
class ScoreForTurnAchivevement : public StepsAchievement
{
public:
    ScoreForTurnAchivevement();
    void Load(const Engine::DescNode& node) override;
    // The turns of the statistics that scored at least the minimum.
    void RecountFromStatistics() override;

    int32_t MinScore = 0;
};
