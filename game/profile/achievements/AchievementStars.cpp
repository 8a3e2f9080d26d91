#include "game/profile/achievements/AchievementStars.h"

#include "game/profile/Statistics.h"

namespace AchievementStars
{
std::function<int32_t()> BestOfCurrentLevel = [] { return 0; };
std::function<int32_t()> OfFinishedLevel = []
{
    const SessionRecord* record = TheStatistics().Record;
    return record != nullptr ? record->Stars : 0;
};
} // namespace AchievementStars
