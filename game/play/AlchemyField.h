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
    // Shows the current tutorial step's text; the alchemy field fills it in.
    void ShowCurrentTutorialText();
};
