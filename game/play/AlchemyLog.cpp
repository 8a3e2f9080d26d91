#include "game/play/AlchemyLog.h"

void AlchemyLog::Load()
{
}
