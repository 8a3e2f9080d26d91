#pragma once

#include <cstdint>

// Lifetime counters saved as "statistics.txt" and the game-session counter. Declared for
// start, exit and the purses; the statistics module fills it in.
class Statistics
{
public:
    static void SetSessionStart(int64_t seconds);
    static int32_t CurrentGameSession();
    static int64_t SessionStartTime();
    static int32_t LevelsStarted();
    static void Save();

    // Raised together with the purses of the same index.
    static int32_t MoneyEarned[7];
    static int32_t MoneySpent[7];
};
