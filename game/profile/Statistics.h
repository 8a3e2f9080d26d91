#pragma once

#include <cstdint>

struct SessionRecord;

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
    // The level's lifetime counters: points per counted turn (11 bands of 1000) and in total.
    static void CountScorePerTurn(int32_t band);
    static void AddTotalScore(int32_t points);
    // The session host's checks against the running level's record.
    static void OnProgress(const SessionRecord& record);
    static void OnGoalReached(const SessionRecord& record);
};
