#include "game/profile/BoosterHost.h"

void BoosterHost::CheckTimers() {}
