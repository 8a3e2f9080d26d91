#pragma once

#include "Engine/Core/Geometry.h"

#include <cstdint>

// Where the game scene's HUD wants effects to fly to. Fixed points along the top of the screen
// until the HUD is laid out by the game scene.
class GameSceneHud
{
public:
    // The goal panel's slot of the goal, moved by the panel's origin.
    static Engine::Rect GetGoalSlotRect(int32_t goalIndex);
    // The centre of the goal slot of drops of the kind.
    static Engine::Point GetGoalPoint(int32_t dropKind);
    // The score bar's star 1..3; (0, 0) for any other number.
    static Engine::Point GetStarPoint(int32_t star);
};
