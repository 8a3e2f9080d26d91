/*
 * Adds one per signal, since the signal carries no count.
 */
#include "game/profile/achievements/DestroyObstaclesAchievement.h"

DestroyObstaclesAchievement::DestroyObstaclesAchievement()
{
    Listen(ObstacleDestroyedSignal, [this] { AddValue(1); });
}
