/*
 * Collects the points of a drag and, on release, turns their vertical span into a velocity that
 * Decay then shrinks towards zero.
 */
#include "game/scenes/KineticScroller.h"

#include "Engine/Platform/FrameTime.h"

#include <algorithm>
#include <cmath>

void KineticScroller::Begin(const Engine::Point& point)
{
    Samples.clear();
    Samples.push_back(point);
    Velocity = 0.0f;
}

void KineticScroller::AddSample(const Engine::Point& point)
{
    if (Samples.size() > 5)
    {
        Samples.erase(Samples.begin());
    }
    Samples.push_back(point);
    Velocity = 0.0f;
}

void KineticScroller::End(const Engine::Point& point)
{
    Samples.push_back(point);
    const float travel = Samples.back().y - Samples.front().y;
    Velocity = Engine::FrameDeltaMs > 0.0f ? travel / Engine::FrameDeltaMs * Factor : 0.0f;
}

void KineticScroller::Decay()
{
    if (Samples.size() > 3)
    {
        Samples.erase(Samples.begin());
    }
    const float speed = std::fabs(Velocity);
    if (speed > 0.0f)
    {
        // With Cap 10, a speed of 100 drops by 10 and a speed of 20 by 4. At speed 2 the lower
        // bound of 1 applies, so the motion ends instead of fading ever more slowly.
        const float drop = std::min(Cap, std::max(0.1f * Cap, 0.2f * speed));
        Velocity = std::copysign(std::max(0.0f, speed - drop), Velocity);
    }
}
