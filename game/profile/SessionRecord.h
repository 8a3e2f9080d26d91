#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the running level reports into its record when the record is filled.
struct LevelSnapshot
{
    int32_t MovesUsed = 0;
    float ElapsedTime = 0.0f;
    // Moves and level time when the goal was first reached, -1 before.
    int32_t GoalMoves = -1;
    int32_t GoalTime = -1;
    int32_t Score = 0;
    // Goal progress, 1 = reached.
    float Progress = 0.0f;
    // Scores of the first, second and third star.
    int32_t StarScores[3] = {0, 0, 0};
};

// The analytics record of the level being played; the level events carry copies of it.
struct SessionRecord
{
    // Why the level ended, as LevelEndReason stores it.
    enum EndReason : int32_t
    {
        EndNone = 0,
        EndOutOfMoves = 1,
        EndExitToMap = 2,
        EndRestart = 3,
        EndNoPossibleMoves = 4,
    };

    int64_t Time = 0;
    std::string LevelName;
    std::vector<int32_t> StartBoosters;
    uint8_t Flag = 0;
    int32_t MovesUsed = 0;
    int32_t ElapsedTime = 0;
    int32_t GoalMoves = 0;
    int32_t GoalTime = 0;
    int32_t Score = 0;
    int32_t ProgressPercent = 0;
    int32_t Stars = 0;
    // An EndReason.
    int32_t LevelEndReason = EndNone;
    std::vector<int32_t> BoostersUsed;
    // Extra moves or time bought: [0] after losing, [1] while the level runs.
    std::vector<int32_t> ExtraPurchases = {0, 0};

    // When a level is prepared. The name, start boosters and flag belong to their writers.
    void Reset();
    void Fill(const LevelSnapshot& level);

    // 3, 2 or 1 by the highest star score reached, else 0.
    static int32_t StarsForScore(int32_t score, const int32_t (&starScores)[3]);
};
