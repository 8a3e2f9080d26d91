#pragma once

// The persistent timer that gives back lives. Declared for the frame loop; the persistent
// timers fill it in.
class LivesRefillTimer
{
public:
    void Tick();
};

LivesRefillTimer& TheLivesRefillTimer();
