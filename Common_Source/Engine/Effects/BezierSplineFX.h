#pragma once

#include "Engine/Effects/AnimationFX.h"
#include "Engine/Effects/BezierSpline.h"

namespace Engine
{
// An animation effect whose position follows its path over its life.
class BezierSplineFX : public BezierSpline, public virtual AnimationFX
{
public:
    void Update() override;
    float MapProgress(float progress) override;

    // A still effect: one point for the whole duration.
    void SetPath(int layer, Point point, float duration);
    // Where the effect stands now.
    Point CurrentPoint() const;
};
} // namespace Engine
