#pragma once

#include "Engine/Core/Geometry.h"

#include <cstddef>
#include <string>
#include <vector>

struct LevelGoal;

// Draws the current level's goals: per slot an icon, the count still to do beside it, or a tick
// once the goal is met. The owning scene fills the rectangles (screen space) from its layout.
class GoalPanel
{
public:
    // Appends one slot.
    void AddRects(const Engine::Rect& icon, const Engine::Rect& counter, const Engine::Rect& tick);
    // The offset of all slots that centres n goals; (0, 0) when not centred, when n fills the
    // slots, or when the slots the rule needs are missing.
    Engine::Point GetOrigin(size_t n) const;
    void LayoutRects(size_t n, std::vector<Engine::Rect>& out) const;
    // The tint's four colours go to the corners of every quad.
    void Draw(const Engine::Color tint[4]) const;
    static void SetCounterTextStyle(float alpha);
    // What stands beside an unmet goal's icon: the count still to do; on alchemy levels the
    // element's name.
    static std::u16string CounterText(const LevelGoal& goal);

    std::vector<Engine::Rect> IconRects;
    std::vector<Engine::Rect> CounterRects;
    std::vector<Engine::Rect> TickRects;
    bool Centred = false;
};
