/*
 * Computes the view of a camera that moves and zooms between two places. Start sets the centre
 * curve and the times, and SetTarget derives the corner curve from the start and end views.
 * Advance counts Time down, and ToScreen and PushView build the view for that time from GetScale
 * and GetViewMatrix.
 */
#include "game/scenes/ZoomPath.h"

#include "Engine/Effects/Easing.h"
#include "Engine/Render/Graphics.h"

#include <algorithm>
#include <cmath>

namespace
{

Engine::Point At(const Engine::BezierSpline& path, float progress)
{
    Engine::Point point;
    path.GetPoint(progress, point);
    return point;
}

float Distance(Engine::Point a, Engine::Point b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

} // namespace

ZoomPath::ZoomPath()
{
    CentrePath.EasingType = Engine::EaseLinear;
    CornerPath.EasingType = Engine::EaseLinear;
}

float ZoomPath::ProgressAt(float time) const
{
    // Time is what remains: 300 of 400 ms left gives 0.25. A duration of 0 counts as finished.
    return Duration > 0.0f ? 1.0f - time / Duration : 1.0f;
}

float ZoomPath::GetScale(float time) const
{
    const float now = Distance(At(CentrePath, ProgressAt(time)), At(CornerPath, ProgressAt(time)));
    // Curves meeting in one point leave the scale without a value; the owners' never do.
    if (now <= 0.0f)
    {
        return BaseScale;
    }
    // As the corner nears the centre, less of the world fits the screen: a start distance of 500
    // and 250 now double the base scale.
    return BaseScale * Distance(At(CentrePath, 0.0f), At(CornerPath, 0.0f)) / now;
}

void ZoomPath::GetViewMatrix(float time, float scale, Engine::Matrix4& out) const
{
    const Engine::Point c = At(CentrePath, ProgressAt(time));
    out = Engine::Matrix4::Identity();
    out.At(0, 0) = scale;
    out.At(1, 1) = scale;
    // Puts the centre in the middle of the screen: with width 800, scale 2 and c.x 300 the shift
    // is -200, and 2 x 300 - 200 = 400.
    out.At(0, 3) = Engine::Graphics::ScreenWidth / 2.0f - scale * c.x;
    out.At(1, 3) = Engine::Graphics::ScreenHeight / 2.0f - scale * c.y;
}

void ZoomPath::SetTarget(float startScale, float endScale, Engine::Point startCentre)
{
    const float w = Engine::Graphics::ScreenWidth;
    const float h = Engine::Graphics::ScreenHeight;
    // The world point at the screen's corner in the start view.
    const Engine::Point start{startCentre.x - w / (2.0f * startScale),
                              startCentre.y - h / (2.0f * startScale)};
    // And in the end view: the screen's origin taken back through the inverted view.
    Engine::Matrix4 view;
    // Time 0 is progress 1, so this reads the last point of CentrePath, which must already be set.
    GetViewMatrix(0.0f, endScale, view);
    Engine::Point end;
    const float homogeneous = view.Invert() ? view.At(3, 3) : 0.0f;
    // Without an inverse the corner stays at the world origin.
    if (homogeneous != 0.0f)
    {
        // The last column of the inverse is where the screen origin (0, 0) lands in the world.
        end = {view.At(0, 3) / homogeneous, view.At(1, 3) / homogeneous};
    }
    CornerPath.SetPoints({start, end});
    // The same easing as Start gives the centre curve, so both curves keep pace.
    CornerPath.EasingType = Engine::EaseInOut;
}

void ZoomPath::Start(Engine::Point fromCentre, Engine::Point toCentre, float fromScale,
                     float toScale, float ms)
{
    CentrePath.SetPoints({fromCentre, toCentre});
    CentrePath.EasingType = Engine::EaseInOut;
    BaseScale = fromScale;
    Duration = ms;
    Time = ms;
    // Comes last because SetTarget reads the centre curve and duration set above.
    SetTarget(fromScale, toScale, fromCentre);
}

void ZoomPath::Advance(float ms)
{
    if (Time > 0.0f)
    {
        Time = std::max(0.0f, Time - ms);
    }
}

Engine::Point ZoomPath::ToScreen(Engine::Point world) const
{
    Engine::Matrix4 view;
    GetViewMatrix(Time, GetScale(Time), view);
    return {view.At(0, 0) * world.x + view.At(0, 1) * world.y + view.At(0, 3),
            view.At(1, 0) * world.x + view.At(1, 1) * world.y + view.At(1, 3)};
}

void ZoomPath::PushView() const
{
    Engine::Matrix4 view;
    GetViewMatrix(Time, GetScale(Time), view);
    Engine::Graphics::PushViewMatrix(view);
}
