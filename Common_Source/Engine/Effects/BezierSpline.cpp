/*
 * Finds the point on a path for a given time. GetPoint maps the time to 0..1, eases it, then picks
 * a cubic segment and the place within it. ControlPoints is derived from InputPoints, so change
 * the points through SetPoints or AddPoint to keep the two in step.
 */
#include "Engine/Effects/BezierSpline.h"

#include "Engine/Core/MathUtils.h"
#include "Engine/Effects/Easing.h"

#include <algorithm>
#include <cmath>

namespace Engine
{
namespace
{

// Short of the end, so the last segment is never left.
constexpr float kLastPathTime = 0.9999f;

Point Mix(Point a, Point b, float m)
{
    return Point{a.x * (1.0f - m) + b.x * m, a.y * (1.0f - m) + b.y * m};
}

// The four weights add up to 1; u = 0 gives p0 and u = 1 gives p3.
Point Cubic(Point p0, Point p1, Point p2, Point p3, float u)
{
    const float v = 1.0f - u;
    const float a = v * v * v;
    const float b = 3.0f * u * v * v;
    const float c = 3.0f * u * u * v;
    const float d = u * u * u;
    return Point{p0.x * a + p1.x * b + p2.x * c + p3.x * d,
                 p0.y * a + p1.y * b + p2.y * c + p3.y * d};
}

} // namespace

void BezierSpline::SetPoints(const std::vector<Point>& points)
{
    InputPoints = points;
    BuildBezierPoints(InputPoints, ControlPoints);
}

void BezierSpline::AddPoint(Point point)
{
    InputPoints.push_back(point);
    BuildBezierPoints(InputPoints, ControlPoints);
}

float BezierSpline::GetProgress(float time) const
{
    const float span = EndTime - StartTime;
    // An empty time span counts as finished, which also avoids dividing by zero.
    const float c = span != 0.0f ? (time - StartTime) / span : 1.0f;
    return std::clamp(c, 0.0f, 1.0f);
}

void BezierSpline::GetPoint(float time, Point& out) const
{
    const float e = Ease(EasingType, GetProgress(time));
    // At exactly 1 with two segments, fmod would return 0 and throw the point back to the start of
    // the last segment.
    const float m = std::min(e, kLastPathTime);
    // Without points `out` keeps the caller's value.
    if (InputPoints.empty())
    {
        return;
    }
    if (InputPoints.size() == 1)
    {
        out = InputPoints[0];
        return;
    }
    if (InputPoints.size() == 2)
    {
        out = Mix(InputPoints[0], InputPoints[1], m);
        return;
    }
    // Neighbouring segments share an end point, so n segments need 3n + 1 control points.
    const int n = static_cast<int>(ControlPoints.size() / 3);
    if (n <= 0)
    {
        return;
    }
    const int segment = std::clamp(static_cast<int>(static_cast<float>(n) * m), 0, n - 1);
    // With 7 control points n is 2; m = 0.75 gives segment 1, u = 0.5 and points 3 to 6.
    const float u = std::fmod(m, 1.0f / static_cast<float>(n)) * static_cast<float>(n);
    const size_t i = static_cast<size_t>(segment) * 3;
    out = Cubic(ControlPoints[i], ControlPoints[i + 1], ControlPoints[i + 2], ControlPoints[i + 3],
                u);
}
} // namespace Engine
