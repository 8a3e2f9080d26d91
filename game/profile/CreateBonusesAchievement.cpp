/*
 * Adds the number carried by BonusesCreatedSignal to the achievement's value.
 */
#include "game/profile/CreateBonusesAchievement.h"

CreateBonusesAchievement::CreateBonusesAchievement()
{
    Listen(BonusesCreatedSignal, [this](int bonuses) { AddValue(bonuses); });
}
