/*
 * Gives the star achievements their two star counts through replaceable functions, whose defaults
 * are the stored level progress and a plain 0.
 */
#include "game/profile/achievements/AchievementStars.h"

#include "game/values/LevelId.h"
#include "game/values/LevelProgress.h"

namespace AchievementStars
{

int32_t PackStarsOfCurrentLevel()
{
    return LevelProgress::Current().Stars(CurrentLevelId);
}

std::function<int32_t()> BestOfCurrentLevel = PackStarsOfCurrentLevel;
std::function<int32_t()> OfFinishedLevel = [] { return 0; };

} // namespace AchievementStars
