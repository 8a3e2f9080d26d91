/*
 * Turns rects into centres and sizes and back, with functions that share no state. A rect's
 * corners may come in either order: the size is never negative, and a rect rebuilt from it has its
 * smaller coordinates first.
 */
#pragma once

#include "Engine/Core/Geometry.h"

#include <cmath>

// Rect arithmetic of the game scene's HUD and level-goal presentation.
namespace HudGeometry
{

inline Engine::Point Centre(const Engine::Rect& r)
{
    return {(r.x0 + r.x1) * 0.5f, (r.y0 + r.y1) * 0.5f};
}

inline Engine::Point Size(const Engine::Rect& r)
{
    return {std::fabs(r.x1 - r.x0), std::fabs(r.y1 - r.y0)};
}

inline Engine::Rect Moved(const Engine::Rect& r, const Engine::Point& by)
{
    return {r.x0 + by.x, r.y0 + by.y, r.x1 + by.x, r.y1 + by.y};
}

inline Engine::Rect Around(const Engine::Point& centre, const Engine::Point& size)
{
    return {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, centre.x + size.x * 0.5f,
            centre.y + size.y * 0.5f};
}

} // namespace HudGeometry
