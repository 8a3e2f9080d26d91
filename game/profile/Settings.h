#pragma once

#include <cstdint>

// The persistent player state saved as "settings.txt". Declared for the frame loop; the
// settings file fills it in.
class Settings
{
public:
    // Adds the frame's time to the total play time.
    static void AddGameTime();
    // The player's lives (purse 2 of the money).
    static int Lives();
    // The total play time in milliseconds.
    static int64_t TotalGameTime;
};
