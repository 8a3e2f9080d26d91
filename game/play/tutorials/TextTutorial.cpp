/*
 * Lets a touch close the step, with pause unlocked.
 */
#include "game/play/tutorials/TextTutorial.h"

bool TextTutorial::ClosesOnTouch() const
{
    return true;
}

bool TextTutorial::LocksPauseButton() const
{
    return false;
}
