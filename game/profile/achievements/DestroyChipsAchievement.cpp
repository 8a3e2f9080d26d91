/*
 * Adds the chip count carried by each destruction signal.
 */
#include "game/profile/achievements/DestroyChipsAchievement.h"

DestroyChipsAchievement::DestroyChipsAchievement()
{
    Listen(ChipsDestroyedSignal, [this](int chips) { AddValue(chips); });
}
