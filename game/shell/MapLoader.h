#pragma once

#include "game/scenes/BaseLoader.h"

// Prepares the map in 5 steps, one per frame of the loading scene.
class MapLoader : public BaseLoader
{
public:
    static constexpr int kStepCount = 5;

    MapLoader();

    // One step, then the index rises, also past the last step.
    void Step() override;
};
