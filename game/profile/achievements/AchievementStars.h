#pragma once

#include <cstdint>
#include <functional>

// Where the star achievements read a level's stars: by default the level packs and the level as
// the game scene finished it; tests put their own answers in.
namespace AchievementStars
{
// The stars the level packs hold for the current level, 0 when no pack holds it.
int32_t PackStarsOfCurrentLevel();
// The stars of the level as finished: those of its score (a win raised to the first threshold
// already) when the field won, else 0.
int32_t StarsOfFinishedLevel();

extern std::function<int32_t()> BestOfCurrentLevel;
extern std::function<int32_t()> OfFinishedLevel;
} // namespace AchievementStars
