#include "game/profile/RfmData.h"

void RfmData::AddActivation(int64_t) {}
void RfmData::CountPlayingDay() {}
void RfmData::Save() {}
size_t RfmData::PaymentCount()
{
    return 0;
}

bool RfmData::HasPaid()
{
    return false;
}
