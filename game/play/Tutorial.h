#pragma once

#include "game/board/CellList.h"

#include <cstdint>
#include <vector>

// One step of a level's tutorial, as the board asks it. The tutorial steps derive from it; the
// base answers as a step that asks nothing of the field.
class Tutorial
{
public:
    virtual ~Tutorial() = default;
    // The field accepts only what the step names.
    virtual bool BlocksField() const { return false; }
    virtual bool IsCellLocked(BoardPoint) const { return false; }
    // The chain length the step demands; 0 for none.
    virtual int32_t GetChainLength() const { return 0; }
    virtual void GetBonusCells(std::vector<BoardPoint>&) const {}
    virtual bool IsTileForActionStep() const { return false; }
    virtual bool ClosesOnTouch() const { return false; }
    virtual bool IsAddActionStep() const { return false; }
    virtual bool IsApplyActionStep() const { return false; }
    virtual bool IsTouchActionStep() const { return false; }
};
