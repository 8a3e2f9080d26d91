/*
 * Locks the whole board and each action button but one, chosen by the id in the step's second
 * word.
 */
#include "game/play/tutorials/TouchActionTutorial.h"

#include "game/play/Tutorials.h"

TouchActionTutorial::TouchActionTutorial(const std::vector<std::string>& words)
    : action(Tutorials::WordAsInt(words, 1))
{
}

bool TouchActionTutorial::BlocksField() const
{
    return true;
}

bool TouchActionTutorial::IsCellLocked(BoardPoint) const
{
    return true;
}

bool TouchActionTutorial::LocksActionButton(int32_t other) const
{
    // The exact opposite of IsStepAction, so the wanted button is the one left unlocked.
    return other != action;
}

bool TouchActionTutorial::IsStepAction(int32_t other) const
{
    return other == action;
}
