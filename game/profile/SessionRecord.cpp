/*
 * Keeps the figures of one level attempt: Reset clears them when a level is prepared, and Fill
 * copies the running level's snapshot over them. Fill leaves the end reason, used boosters and
 * extra purchases as they are.
 */
#include "game/profile/SessionRecord.h"

#include "Engine/Platform/Clock.h"

void SessionRecord::Reset()
{
    Time = 0;
    MovesUsed = 0;
    ElapsedTime = 0;
    GoalMoves = 0;
    GoalTime = 0;
    Score = 0;
    ProgressPercent = 0;
    Stars = 0;
    LevelEndReason = 0;
    BoostersUsed.clear();
    ExtraPurchases = {0, 0};
}

void SessionRecord::Fill(const LevelSnapshot& level)
{
    Time = Engine::NowSeconds();
    MovesUsed = level.MovesUsed;
    ElapsedTime = static_cast<int32_t>(level.ElapsedTime);
    GoalMoves = level.GoalMoves;
    GoalTime = level.GoalTime;
    Score = level.Score;
    // The cast drops the fraction, so a progress of 0.799 gives 79.
    ProgressPercent = static_cast<int32_t>(level.Progress * 100.0f);
    Stars = StarsForScore(level.Score, level.StarScores);
}

int32_t SessionRecord::StarsForScore(int32_t score, const int32_t (&starScores)[3])
{
    for (int32_t stars = 3; stars > 0; --stars)
    {
        if (score >= starScores[stars - 1])
        {
            return stars;
        }
    }
    return 0;
}
