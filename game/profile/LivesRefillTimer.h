#pragma once

#include "game/profile/GameTimer.h"

// Gives back one life per refill period while the lives are below the maximum, also for the
// time the game was closed, since the start time is absolute.
class LivesRefillTimer : public GameTimer
{
public:
    // Samples the clock and refills once a whole period has passed.
    void Tick() override;
    // Adds the lives of every whole period passed, then saves the settings.
    void Refill();
    // While running: Time + period - Now, else 0.
    int32_t SecondsToNextLife() const;
    // The time to the next life plus a period for each further missing life; minus one period
    // when the lives are full.
    int32_t SecondsUntilFull() const;
    // Adds its block to the settings file's (the composition root, at start).
    static void RegisterSettingsBlock();
};

LivesRefillTimer& TheLivesRefillTimer();
