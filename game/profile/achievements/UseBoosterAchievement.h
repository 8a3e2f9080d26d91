#pragma once

#include "game/profile/achievements/StepsAchievement.h"

#include <cstdint>
#include <string_view>

// Counts the uses of one in-level booster.
class UseBoosterAchievement : public StepsAchievement
{
public:
    UseBoosterAchievement();
    void Load(const Engine::DescNode& node) override;

    // The id of a booster name, -1 when the name is none of the in-level boosters.
    static int32_t BoosterNames(std::string_view name);

    // -1 never counts.
    int32_t Type = -1;
};
