#pragma once
// The camera move from one view of the screen to another, shared by the map, the start of an
// alchemy level and the effects that stay on their map point while the camera moves.

#include "Engine/Core/Geometry.h"
#include "Engine/Core/Matrix4.h"
#include "Engine/Effects/BezierSpline.h"

// Two eased curves over the progress: the world point at the screen centre and the one at the
// screen's top-left corner. The scale is the base scale times the ratio of their distance at the
// start to their distance now, so corner and centre arrive together. A view maps a world point p
// to s x (p - c) + (W / 2, H / 2) on a drawable of W x H. The owner counts the time down.
class ZoomPath
{
public:
    ZoomPath();

    // base scale x |C(0) - K(0)| / |C(t) - K(t)| at the progress t = 1 - time / duration.
    float GetScale(float time) const;
    // translate(W / 2 - s x c.x, H / 2 - s x c.y) x scale(s, s), with c the centre at the time.
    void GetViewMatrix(float time, float scale, Engine::Matrix4& out) const;
    // The corner path from the view at the start (centre, scale a) to the view at the end (the
    // centre path's last point, scale b). The centre path, base scale, duration and time are set
    // before, and the centre path starts at the centre.
    void SetTarget(float startScale, float endScale, Engine::Point startCentre);

    // The owner's start of a zoom: the centre path, the base scale, the times, then the target.
    void Start(Engine::Point fromCentre, Engine::Point toCentre, float fromScale, float toScale,
               float ms);
    // One frame of the owner's countdown, not below 0.
    void Advance(float ms);
    // The screen point of a world point in the view at the current time.
    Engine::Point ToScreen(Engine::Point world) const;
    // Makes the view at the current time the view matrix (Graphics keeps one level: the caller
    // pops it before anything else pushes).
    void PushView() const;

    Engine::BezierSpline CentrePath;
    Engine::BezierSpline CornerPath;
    float BaseScale = 1.0f;
    // Remaining ms; 0 at the end, where the end view holds.
    float Time = 0.0f;
    float Duration = 1.0f;

private:
    float ProgressAt(float time) const;
};
