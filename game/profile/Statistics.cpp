#include "game/profile/Statistics.h"

int32_t Statistics::MoneyEarned[7] = {};
int32_t Statistics::MoneySpent[7] = {};

void Statistics::SetSessionStart(int64_t) {}
int32_t Statistics::CurrentGameSession()
{
    return 0;
}
int64_t Statistics::SessionStartTime()
{
    return 0;
}
int32_t Statistics::LevelsStarted()
{
    return 0;
}
void Statistics::Save() {}
void Statistics::CountScorePerTurn(int32_t) {}
void Statistics::AddTotalScore(int32_t) {}
void Statistics::OnProgress(const SessionRecord&) {}
void Statistics::OnGoalReached(const SessionRecord&) {}
