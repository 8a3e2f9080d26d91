/*
 * Lets a touch close the step and keeps the pause button usable.
 */
#include "game/play/tutorials/MovesTimeTutorial.h"

bool MovesTimeTutorial::ClosesOnTouch() const
{
    return true;
}

bool MovesTimeTutorial::LocksPauseButton() const
{
    return false;
}

bool MovesTimeTutorial::IsMovesTimeStep() const
{
    return true;
}
