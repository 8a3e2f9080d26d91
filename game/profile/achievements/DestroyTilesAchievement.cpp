/*
 * Adds the tile count carried by each destruction signal.
 */
#include "game/profile/achievements/DestroyTilesAchievement.h"

DestroyTilesAchievement::DestroyTilesAchievement()
{
    Listen(TilesDestroyedSignal, [this](int tiles) { AddValue(tiles); });
}
