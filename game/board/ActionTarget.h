#pragma once

#include "game/board/CellList.h"

#include <cstdint>

namespace Engine
{
class AnimationFX;
}

// The booster chosen on the board and the cells it is aimed at, with the locate effects that
// mark them.
class ActionTarget
{
public:
    static constexpr int32_t kNone = 10;
    static constexpr int32_t kSwap = 5;

    // Aims at a cell; the swap takes two, the other targeted boosters one.
    void SetTarget(BoardPoint p);
    // Every cell the booster needs has been chosen.
    bool IsComplete() const;
    // Which chosen cells still lack a marker: first and second.
    void GetValidity(bool& firstValid, bool& secondValid) const;
    // Back to no booster and no cells; the markers are the board's to end.
    void Reset();

    int32_t type = kNone;
    BoardPoint first;
    BoardPoint second;
    Engine::AnimationFX* firstMarker = nullptr;
    Engine::AnimationFX* secondMarker = nullptr;
};
