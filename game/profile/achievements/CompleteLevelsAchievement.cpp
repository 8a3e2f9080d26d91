/*
 * Remembers the level's best stars at its start and compares the finished stars with them on
 * completion.
 */
#include "game/profile/achievements/CompleteLevelsAchievement.h"

#include "game/profile/achievements/AchievementStars.h"

CompleteLevelsAchievement::CompleteLevelsAchievement()
{
    Listen(LevelStartedSignal,
           [this] { RememberedStars = AchievementStars::BestOfCurrentLevel(); });
    Listen(LevelCompletedSignal,
           [this]
           {
               // With 3 required and a best of 2, finishing with 3 counts; a best of 3 no longer
               // does.
               if (RememberedStars < MinStarsRequired &&
                   RememberedStars < AchievementStars::OfFinishedLevel())
               {
                   AddValue(1);
               }
           });
}

void CompleteLevelsAchievement::Load(const Engine::DescNode& node)
{
    StepsAchievement::Load(node);
    node.GetInt("MinStarsRequired", MinStarsRequired);
}
