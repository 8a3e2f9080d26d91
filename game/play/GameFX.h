#pragma once

// The game's effects. Declared for the frame; the game effects fill it in.
class GameFX
{
public:
    // Draws the active effects of layers 1 to 6.
    static void DrawLayers();
};
