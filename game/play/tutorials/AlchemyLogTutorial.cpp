/*
 * Blocks the field while leaving the alchemy log button unlocked.
 */
#include "game/play/tutorials/AlchemyLogTutorial.h"

bool AlchemyLogTutorial::BlocksField() const
{
    return true;
}

bool AlchemyLogTutorial::LocksAlchemyLogButton() const
{
    return false;
}
