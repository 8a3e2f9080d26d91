#include "game/board/QSField.h"

#include "game/board/LevelDesc.h"

bool QSField::IsLevelClockRunning() const
{
    return false;
}

void QSField::RecordGoalReached()
{
    TheLevelDesc.RecordGoalReached();
}
