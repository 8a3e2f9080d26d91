/*
 * Counts qualifying turns as they are scored, and can rebuild the count from the statistics.
 */
#include "game/profile/achievements/ScoreForTurnAchivevement.h"

#include "game/profile/Statistics.h"

ScoreForTurnAchivevement::ScoreForTurnAchivevement()
{
    Listen(TurnScoredSignal,
           [this](int points)
           {
               if (points >= MinScore)
               {
                   AddValue(1);
               }
           });
}

void ScoreForTurnAchivevement::Load(const Engine::DescNode& node)
{
    StepsAchievement::Load(node);
    node.GetInt("MinScore", MinScore);
}

void ScoreForTurnAchivevement::RecountFromStatistics()
{
    // Cleared first, because AddValue adds to the present value before capping it at the last
    // step.
    Value = 0;
    AddValue(TheStatistics().TurnsScoreAtLeast(MinScore));
}
