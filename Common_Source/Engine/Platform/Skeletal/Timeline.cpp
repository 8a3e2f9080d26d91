/*
 * Finds where a time falls among a timeline's ascending keys and how far it has eased towards the
 * next one. FrameAfter gives the later key's index, PercentBetween turns the time into a linear
 * fraction, and CurvePercent bends that by the earlier key's curve.
 */
#include "Engine/Platform/Skeletal/Timeline.h"

#include <algorithm>

namespace Skeletal
{
namespace
{

float Bezier(float p1, float p2, float t)
{
    const float u = 1.0f - t;
    return 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t;
}

} // namespace

size_t Timeline::FrameAfter(float time) const
{
    return static_cast<size_t>(std::upper_bound(times.begin(), times.end(), time) - times.begin());
}

float CurveTimeline::CurvePercent(size_t frameIndex, float percent) const
{
    percent = std::clamp(percent, 0.0f, 1.0f);
    // A key without a curve entry eases linearly, so curves may be shorter than times.
    if (frameIndex >= curves.size())
    {
        return percent;
    }
    const Curve& curve = curves[frameIndex];
    switch (curve.type)
    {
    case CurveType::Linear:
        return percent;
    case CurveType::Stepped:
        return 0.0f;
    case CurveType::Bezier:
        break;
    }
    // x(t) rises monotonically for control x in 0..1: find t by bisection, answer y(t).
    const float cx1 = std::clamp(curve.cx1, 0.0f, 1.0f);
    const float cx2 = std::clamp(curve.cx2, 0.0f, 1.0f);
    float low = 0.0f;
    float high = 1.0f;
    // Each pass halves the range, so 24 leave t within about 6e-8.
    for (int i = 0; i < 24; ++i)
    {
        const float middle = (low + high) * 0.5f;
        if (Bezier(cx1, cx2, middle) < percent)
        {
            low = middle;
        }
        else
        {
            high = middle;
        }
    }
    return Bezier(curve.cy1, curve.cy2, (low + high) * 0.5f);
}

float CurveTimeline::PercentBetween(size_t frame, float time) const
{
    // Needs frame in 1..count-1, as both neighbours are read. Keys at 1 and 3 with time 1.5 give
    // 0.25.
    const float start = times[frame - 1];
    const float linear = (time - start) / (times[frame] - start);
    return CurvePercent(frame - 1, linear);
}

} // namespace Skeletal
