#pragma once

#include "Engine/Core/Geometry.h"

#include <cstdint>

// The game's effects. Declared for the frame and the board; the game effects fill it in.
class GameFX
{
public:
    // Draws the active effects of layers 1 to 6.
    static void DrawLayers();
    // The birth of a new star on the score bar.
    static void StartStarBirth(int32_t stars);
    // A chip of the type breaking at a point.
    static void StartChipBreak(Engine::Point centre, int32_t type);
    // A diamond collected on the board flying to the purse.
    static void StartFieldDiamondFly(Engine::Rect from);
};
