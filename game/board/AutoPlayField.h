#pragma once

#include "game/board/QSField.h"

// The chain board of the automatic tests: it picks its own moves among the best of the move
// finder's list, skips the goal presentation and runs its animations faster.
class AutoPlayField : public QSField
{
public:
    AutoPlayField();
    // Gives the cells' animations back first: runs end while chips still animate, and a
    // playing animation would call back into a deleted cell.
    ~AutoPlayField() override;

    void Update() override;
    // Plays one of the best moves as touches on the cells' centres.
    void ChooseMove();
    void OnEnterState() override;
    float GetFlyTime(float cells) override;

    // The index of the move to play among n moves, best first; -1 (nothing) without moves.
    static int32_t ChooseMoveIndex(int32_t moves, int32_t hintPercentage);
};
