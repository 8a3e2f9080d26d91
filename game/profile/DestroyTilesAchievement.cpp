/*
 * Subscribes on construction and hands each fired tile count to AddValue.
 */
#include "game/profile/DestroyTilesAchievement.h"

DestroyTilesAchievement::DestroyTilesAchievement()
{
    Listen(TilesDestroyedSignal, [this](int tiles) { AddValue(tiles); });
}
