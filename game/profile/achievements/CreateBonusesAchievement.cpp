/*
 * Adds the bonus count carried by each creation signal.
 */
#include "game/profile/achievements/CreateBonusesAchievement.h"

CreateBonusesAchievement::CreateBonusesAchievement()
{
    Listen(BonusesCreatedSignal, [this](int bonuses) { AddValue(bonuses); });
}
