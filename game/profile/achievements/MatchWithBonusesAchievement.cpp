/*
 * Adds one step per matched chain whose bonus count, the signal's third argument, reaches the
 * minimum; the first two arguments are ignored.
 */
#include "game/profile/achievements/MatchWithBonusesAchievement.h"

MatchWithBonusesAchievement::MatchWithBonusesAchievement()
{
    Listen(ChainMatchedSignal,
           [this](int, int, int bonuses)
           {
               if (bonuses >= MinBonusesInChain)
               {
                   AddValue(1);
               }
           });
}

void MatchWithBonusesAchievement::Load(const Engine::DescNode& node)
{
    StepsAchievement::Load(node);
    node.GetInt("MinBonusesInChain", MinBonusesInChain);
}
