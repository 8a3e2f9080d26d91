#pragma once

#include "game/profile/achievements/TriggerAchievement.h"

#include <array>

// Reached by using each of the in-level boosters 3 to 7 within one level.
class AllBoostersAchievement : public TriggerAchievement
{
public:
    static constexpr int FirstBooster = 3;
    static constexpr int LastBooster = 7;

    AllBoostersAchievement();

    std::array<bool, LastBooster - FirstBooster + 1> Used{};
};
