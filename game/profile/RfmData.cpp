#include "game/profile/RfmData.h"

void RfmData::AddActivation(int64_t) {}
void RfmData::CountPlayingDay() {}
void RfmData::Save() {}
bool RfmData::HasPaid()
{
    return false;
}
