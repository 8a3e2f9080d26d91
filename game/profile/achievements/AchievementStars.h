#pragma once

#include <cstdint>
#include <functional>

// Where the star achievements read a level's stars: by default the level progress, and the level
// as the game scene finished it, which the assembly plugs in (0 until then); tests put their own
// answers in.
namespace AchievementStars
{
// The stars the level progress holds for the current level, 0 when no pack holds it.
int32_t PackStarsOfCurrentLevel();

extern std::function<int32_t()> BestOfCurrentLevel;
extern std::function<int32_t()> OfFinishedLevel;
} // namespace AchievementStars
