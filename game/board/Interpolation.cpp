/*
 * Maps a time to a point on a polyline by squaring the elapsed share of the time span.
 */
#include "game/board/Interpolation.h"

#include "game/board/Polyline.h"

#include <algorithm>

void SquareInterpolation::GetPoint(Engine::Point& out, float t) const
{
    out = Polyline::PointAtFraction(Points, Progress(t));
}

float SquareInterpolation::Progress(float t) const
{
    const float span = Duration - StartTime;
    // A span of zero or less cannot be divided by, so progress jumps at Duration.
    if (span <= 0.0f)
    {
        return t >= Duration ? 1.0f : 0.0f;
    }
    // From start 1 to duration 3, time 2 gives 0.5, squared to 0.25.
    const float fraction = std::clamp((t - StartTime) / span, 0.0f, 1.0f);
    return fraction * fraction;
}
