#pragma once

#include "game/board/BaseField.h"

#include <cstdint>
#include <vector>

// The alchemy play field. Declared for the level state; the alchemy field fills it in.
class AlchemyField : public BaseField
{
public:
    bool AllTasksDone() const;
    // The alchemy background over the whole screen; the alchemy field fills it in.
    void DrawBackground();
    // The final element id of every task and how many tasks are done.
    void GetTaskGoals(std::vector<int32_t>& finalElements, int32_t& completed) const;
    // A piece of the element appearing on the spot of that index when an element flight lands,
    // with the create effect when the flag is set; the alchemy field fills it in. Virtual so that
    // a landing can be watched without the field's pieces.
    virtual void AddElementPiece(int32_t elementId, int32_t spot, int32_t createEffect);
    // Shows the current tutorial step's text; the alchemy field fills it in.
    void ShowCurrentTutorialText();
};

// The current play field when it is the alchemy field; none otherwise, also without a field.
AlchemyField* GetAlchemyField();
