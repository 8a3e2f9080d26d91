#pragma once

#include <cstdint>
#include <functional>

// Where the star achievements read a level's stars. Nothing replaces the defaults yet: the best
// stars answer 0, as if no pack held the current level (the level packs are not asked), and the
// finished level's stars are those of its statistics record.
namespace AchievementStars
{
// The stars the level packs hold for the current level, 0 when no pack holds it.
extern std::function<int32_t()> BestOfCurrentLevel;
// The stars the finished level earned by its score.
extern std::function<int32_t()> OfFinishedLevel;
} // namespace AchievementStars
