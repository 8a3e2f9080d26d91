/*
 * Subscribes on construction; the signal carries no count, so each firing adds 1.
 */
#include "game/profile/DestroyObstaclesAchievement.h"

DestroyObstaclesAchievement::DestroyObstaclesAchievement()
{
    Listen(ObstacleDestroyedSignal, [this] { AddValue(1); });
}
