#pragma once

#include "game/board/CellList.h"

#include <cstdint>
#include <vector>

// One step of a level's tutorial, the base of the ten step kinds. The fields and the game scene
// ask the current step what the player may do; the answers here are those most kinds give, and
// each kind overrides where it differs. The virtual operations keep their slot order.
class Tutorial
{
public:
    virtual ~Tutorial() = default;
    Tutorial(const Tutorial&) = delete;
    Tutorial& operator=(const Tutorial&) = delete;

    // The field accepts only what the step names.
    virtual bool BlocksField() const { return false; }
    virtual bool IsCellLocked(BoardPoint) const { return false; }
    // The exact chain length the step demands; 0 for none.
    virtual int32_t GetChainLength() const { return 0; }
    // The touch picks an action's target cell instead of starting a chain.
    virtual bool IsTileForActionStep() const { return false; }
    // Any touch on the field ends the step.
    virtual bool ClosesOnTouch() const { return false; }
    virtual bool LocksPauseButton() const { return true; }
    virtual bool LocksAlchemyLogButton() const { return true; }
    virtual bool LocksActionButton(int32_t) const { return true; }
    virtual bool LocksApplyButton() const { return true; }
    virtual bool LocksCancelButton() const { return true; }
    // The action button the step asks the player to touch.
    virtual bool IsStepAction(int32_t) const { return false; }
    virtual bool IsMovesTimeStep() const { return false; }
    virtual bool IsAddActionStep() const { return false; }
    virtual bool IsApplyActionStep() const { return false; }
    // The alchemy element the step asks for (0 none) and the field spot of its piece (-1 none).
    virtual int32_t GetElement() const { return 0; }
    virtual int32_t GetElementIndex() const { return -1; }
    virtual bool IsAlchemyStep() const { return false; }
    // Replaces the list with the step's bonus cells when it names any.
    virtual void GetBonusCells(std::vector<BoardPoint>&) const {}
    // Run once, when the step becomes current.
    virtual void OnStart() {}

    // The step belongs to the level's first launch: a completed tutorial skips a leading run of
    // such steps.
    bool firstLaunchOnly = false;
    // Cleared: the character shows the step without a text.
    bool showText = true;

protected:
    Tutorial() = default;
};
