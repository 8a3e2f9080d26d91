#include "game/board/Interpolation.h"

#include "game/board/Polyline.h"

#include <algorithm>

void SquareInterpolation::GetPoint(Engine::Point& out, float t) const
{
    out = Polyline::PointAtFraction(Points, Progress(t));
}

float SquareInterpolation::Progress(float t) const
{
    const float fraction = std::min(t / Duration, 1.0f);
    return fraction * fraction;
}
