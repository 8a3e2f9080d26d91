/*
 * Measures a path and finds the point at a given share of its length. PointAtFraction takes the
 * total from Length, walks the segments until their running share reaches f, and blends linearly
 * between that segment's ends.
 */
#include "game/board/Polyline.h"

#include <cmath>

namespace
{

float Distance(Engine::Point a, Engine::Point b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

} // namespace

float Polyline::Length(const std::vector<Engine::Point>& points)
{
    float length = 0.0f;
    for (size_t i = 1; i < points.size(); ++i)
    {
        length += Distance(points[i - 1], points[i]);
    }
    return length;
}

Engine::Point Polyline::PointAtFraction(const std::vector<Engine::Point>& points, float f)
{
    if (points.size() == 1)
    {
        return points[0];
    }
    if (points.size() < 2)
    {
        return Engine::Point{};
    }
    const float length = Length(points);
    if (!(length > 0.0f))
    {
        return Engine::Point{};
    }
    float before = 0.0f;
    for (size_t i = 1; i < points.size(); ++i)
    {
        const float after = before + Distance(points[i - 1], points[i]);
        // With segments of 2 and 6 and f = 0.5, the first ends at 0.25 and the second at 1, so c =
        // 0.25 / 0.75 = 1/3 of the second.
        if (f <= after / length)
        {
            const float span = after / length - before / length;
            const float c = span > 0.0f ? (f - before / length) / span : 0.0f;
            return Engine::Point{points[i].x * c + points[i - 1].x * (1.0f - c),
                                 points[i].y * c + points[i - 1].y * (1.0f - c)};
        }
        before = after;
    }
    // Past the end: no segment qualifies.
    return Engine::Point{};
}
