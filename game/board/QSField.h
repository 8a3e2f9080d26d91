#pragma once

#include "game/board/BaseField.h"
#include "game/board/BoardCell.h"

#include <cstdint>

// The 7 x 7 chain board. Declared for the level state; the chain board fills it in.
class QSField : public BaseField
{
public:
    static constexpr int32_t kSize = 7;

    // The level clock runs while the player can act.
    bool IsLevelClockRunning() const;
    // Records the moves and time at which the goal was first met.
    void RecordGoalReached();

    // Row-major: Cells[row][column].
    BoardCell Cells[kSize][kSize];
};
