#pragma once

#include "Engine/Effects/BezierSplineFX.h"

#include <cstdint>

// Points flying to the score bar; they reach the score when they land.
class ScoreFlyFX : public Engine::BezierSplineFX
{
public:
    ScoreFlyFX(int32_t points, int32_t countFlag) : Points(points), CountFlag(countFlag) {}
    void OnFinish() override;

    int32_t Points = 0;
    // Points of a chained cell count for the turn statistics.
    int32_t CountFlag = 0;
};
