#pragma once

#include "game/board/QSField.h"

// The chain board of the automatic tests: it picks its own moves among the best of the move
// finder's list, skips the goal presentation and runs its animations faster. It waits for the
// complete list, up to a bound.
class AutoPlayField : public QSField
{
public:
    AutoPlayField();

    void Update() override;
    // Plays one of the best moves as touches on the cells' centres.
    void ChooseMove();
    void OnEnterState() override;
    float GetFlyTime(float cells) override;

    // Search steps the board waits for the complete move list before it plays from the list so
    // far: the shipped levels' lists are complete within about 1,050 steps, while a board of
    // jokers can need millions.
    static constexpr int32_t kMaxWaitSteps = 2000;

    // The index of the move to play among n moves, best first; -1 (nothing) without moves.
    static int32_t ChooseMoveIndex(int32_t moves, int32_t hintPercentage);
};
