/*
 * Adds the difference between a level's finished stars and the best remembered at its start.
 */
#include "game/profile/achievements/StarsAchievement.h"

#include "game/profile/achievements/AchievementStars.h"

StarsAchievement::StarsAchievement()
{
    Listen(LevelStartedSignal,
           [this] { RememberedStars = AchievementStars::BestOfCurrentLevel(); });
    Listen(LevelCompletedSignal,
           [this]
           {
               const int32_t stars = AchievementStars::OfFinishedLevel();
               if (stars > RememberedStars)
               {
                   // A best of 1 and a finish of 3 adds 2.
                   AddValue(stars - RememberedStars);
               }
           });
}
