#pragma once

#include "game/board/QSField.h"

// The chain board of the automatic tests: it picks its own moves among the best of the move
// finder's list, skips the goal presentation and runs its animations faster. It waits for the
// search to end, complete or at the cap it sets on the finder.
class AutoPlayField : public QSField
{
public:
    AutoPlayField();

    void Update() override;
    // Plays one of the best moves as touches on the cells' centres.
    void ChooseMove();
    void OnEnterState() override;
    float GetFlyTime(float cells) override;

    // The index of the move to play among n moves, best first; -1 (nothing) without moves.
    static int32_t ChooseMoveIndex(int32_t moves, int32_t hintPercentage);
};
