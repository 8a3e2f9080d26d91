/*
 * Moves an animation effect along its spline, feeding the effect's progress to the path as its
 * time.
 */
#include "Engine/Effects/BezierSplineFX.h"

#include "Engine/Animation/SpineAnimation.h"

namespace Engine
{
void BezierSplineFX::Update()
{
    // The time must advance first, or the position would lag one frame behind.
    FXBase::Update();
    if (Animation != nullptr)
    {
        Animation->position = CurrentPoint();
    }
}

float BezierSplineFX::MapProgress(float progress)
{
    // Uses the path's time window but not its easing.
    return GetProgress(progress);
}

void BezierSplineFX::SetPath(int layer, Point point, float duration)
{
    RemainingTime = duration;
    TotalDuration = duration;
    Layer = layer;
    SetPoints({point});
}

Point BezierSplineFX::CurrentPoint() const
{
    Point point;
    GetPoint(Progress(), point);
    return point;
}
} // namespace Engine
