/*
 * Marks each in-level booster used since the level started and sets the trigger once every slot is
 * marked.
 */
#include "game/profile/achievements/AllBoostersAchievement.h"

#include <algorithm>

AllBoostersAchievement::AllBoostersAchievement()
{
    Listen(LevelStartedSignal, [this] { Used.fill(false); });
    Listen(BoosterUsedSignal,
           [this](int boosterId)
           {
               if (boosterId < FirstBooster || boosterId > LastBooster)
               {
                   return;
               }
               // Ids 3 to 7 map to slots 0 to 4, so booster 5 marks slot 2.
               Used[static_cast<size_t>(boosterId - FirstBooster)] = true;
               if (std::all_of(Used.begin(), Used.end(), [](bool used) { return used; }))
               {
                   Triggered = true;
               }
           });
}
