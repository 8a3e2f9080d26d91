#pragma once

#include "Engine/Core/Geometry.h"

#include <vector>

namespace Engine
{
// A path through points: straight for two points, cubic segments for more. Time runs from
// StartTime to EndTime and is eased by the easing type (Easing.h).
class BezierSpline
{
public:
    // Replaces the points and rebuilds the control points.
    void SetPoints(const std::vector<Point>& points);
    void AddPoint(Point point);
    // Time mapped into 0..1 between the start and end times, before easing.
    float GetProgress(float time) const;
    void GetPoint(float time, Point& out) const;

    std::vector<Point> InputPoints;
    std::vector<Point> ControlPoints;
    int EasingType = 0;
    float StartTime = 0.0f;
    float EndTime = 1.0f;
};
} // namespace Engine
