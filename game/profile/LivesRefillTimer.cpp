#include "game/profile/LivesRefillTimer.h"

void LivesRefillTimer::Tick() {}

LivesRefillTimer& TheLivesRefillTimer()
{
    static LivesRefillTimer timer;
    return timer;
}
