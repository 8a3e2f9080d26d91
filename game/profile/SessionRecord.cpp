#include "game/profile/SessionRecord.h"

void SessionRecord::Reset()
{
}
void SessionRecord::Fill(const LevelDesc&)
{
}
