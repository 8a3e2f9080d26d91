#pragma once

#include "Engine/Core/Geometry.h"

#include <vector>

// Turns vertical pointer drags into a fling velocity (pixels per frame step) that decays frame by
// frame. The owning scene sets the factor and the decay cap.
class KineticScroller
{
public:
    // On press: the samples start again at the point; no velocity.
    void Begin(const Engine::Point& point);
    // On move: at most six samples are kept; no velocity while dragging.
    void AddSample(const Engine::Point& point);
    // On release: velocity = (last y - first y) / the last frame's step x factor.
    void End(const Engine::Point& point);
    // Once a frame: one old sample dropped while more than three remain; the speed falls by
    // min(cap, max(0.1 x cap, 0.2 x speed)), not below 0.
    void Decay();

    float Factor = 1.0f;
    float Cap = 1.0f;
    std::vector<Engine::Point> Samples;
    float Velocity = 0.0f;
};
