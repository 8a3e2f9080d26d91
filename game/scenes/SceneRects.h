#pragma once
// Rect arithmetic shared by the parts of BaseScene (layout controls and buttons).

#include "Engine/Core/Geometry.h"

namespace SceneRects
{

inline Engine::Point Centre(const Engine::Rect& r)
{
    return {(r.x0 + r.x1) * 0.5f, (r.y0 + r.y1) * 0.5f};
}

// Signed: a rect given from its far corner keeps its direction.
inline Engine::Point Size(const Engine::Rect& r)
{
    return {r.x1 - r.x0, r.y1 - r.y0};
}

inline Engine::Rect Moved(const Engine::Rect& r, const Engine::Point& by)
{
    return {r.x0 + by.x, r.y0 + by.y, r.x1 + by.x, r.y1 + by.y};
}

} // namespace SceneRects
