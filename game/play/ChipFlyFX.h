#pragma once

#include "Engine/Effects/BezierSplineFX.h"

#include <cstdint>

// A chip flying to its goal counter; the goal counts when it lands.
class ChipFlyFX : public Engine::BezierSplineFX
{
public:
    ChipFlyFX(int32_t goalItem, bool chain, int32_t goalIndex);
    void OnFinish() override;

    // The counter slot of the chip.
    int32_t GoalItem = 0;
    // The last chip of a chain goal: only it counts in chain levels.
    bool Chain = false;
    int32_t GoalIndex = 0;
    // The chain task the goal stood for when the chain was made; the task window may move on
    // while the chip flies.
    int32_t ChainTask = 0;
};
