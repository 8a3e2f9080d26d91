#pragma once

#include <cstdint>

// Lifetime counters saved as "statistics.txt" and the game-session counter. Declared for
// start and exit; the statistics module fills it in.
class Statistics
{
public:
    static void SetSessionStart(int64_t seconds);
    static int32_t CurrentGameSession();
    static int64_t SessionStartTime();
    static int32_t LevelsStarted();
    static void Save();
};
