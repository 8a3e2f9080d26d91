#pragma once

#include "Engine/Core/Geometry.h"

#include <vector>

// The geometry of the tutorial's focus overlay: the screen dimmed everywhere but the places the
// current step wants the player to look at.
class TutorialOverlay
{
public:
    // Rects that cover the screen minus the clear rects, none overlapping another or a clear
    // rect: horizontal bands cut at every clear rect's top and bottom edge, each band split
    // around the clear rects that cross it. Clear rects may overlap each other and the screen's
    // edges; empty ones are ignored.
    static std::vector<Engine::Rect> DimRects(const Engine::Rect& screen,
                                              const std::vector<Engine::Rect>& clear);
};
