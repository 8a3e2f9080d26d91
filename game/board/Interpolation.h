#pragma once

#include "Engine/Core/Geometry.h"

#include <vector>

// A path in time: where a moving chip is at time t.
class Interpolation
{
public:
    virtual ~Interpolation() = default;
    virtual void GetPoint(Engine::Point& out, float t) const = 0;
    virtual float Progress(float t) const = 0;
};

// The straight path of the design; only its squared form is ever made.
class LinearInterpolation : public Interpolation
{
protected:
    LinearInterpolation() = default;
};

// Eases in: the fraction of the path is the squared fraction of the time from the start time to
// the duration; before its start time the chip waits at the first point.
class SquareInterpolation : public LinearInterpolation
{
public:
    void GetPoint(Engine::Point& out, float t) const override;
    float Progress(float t) const override;

    std::vector<Engine::Point> Points;
    float Duration = 1.0f;
    float StartTime = 0.0f;
};
