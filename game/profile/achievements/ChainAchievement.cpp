/*
 * Adds one step for each matched chain whose length reaches the description's threshold; the
 * signal's other two arguments play no part.
 */
#include "game/profile/achievements/ChainAchievement.h"

ChainAchievement::ChainAchievement()
{
    Listen(ChainMatchedSignal,
           [this](int length, int, int)
           {
               if (length >= MinChainLength)
               {
                   AddValue(1);
               }
           });
}

void ChainAchievement::Load(const Engine::DescNode& node)
{
    StepsAchievement::Load(node);
    node.GetInt("MinChainLength", MinChainLength);
}
