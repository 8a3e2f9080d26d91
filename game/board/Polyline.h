#pragma once

#include "Engine/Core/Geometry.h"

#include <vector>

// Arithmetic on paths of screen points.
class Polyline
{
public:
    // The point at fraction f of the arc length; the one point of a single-point path; (0, 0)
    // for no points or a path of zero length.
    static Engine::Point PointAtFraction(const std::vector<Engine::Point>& points, float f);
    // The sum of the segment lengths.
    static float Length(const std::vector<Engine::Point>& points);
};
