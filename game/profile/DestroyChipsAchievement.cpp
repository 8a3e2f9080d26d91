/*
 * Subscribes on construction and hands each fired chip count to AddValue.
 */
#include "game/profile/DestroyChipsAchievement.h"

DestroyChipsAchievement::DestroyChipsAchievement()
{
    Listen(ChipsDestroyedSignal, [this](int chips) { AddValue(chips); });
}
