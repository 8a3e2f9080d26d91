#include "game/profile/Analytics.h"

#include "game/map/LevelPacks.h"

PurchaseContext ThePurchaseContext;

void Analytics::Init() {}
void Analytics::OnAppStart() {}
void Analytics::BroadcastSessionFinished(const LevelId&, int, int, int, int, int) {}
void Analytics::BroadcastAppExit() {}
void Analytics::OnResourceGained(int, int, int, const LevelId&) {}
void Analytics::OnBoosterGained(int, int, int, const LevelId&) {}
void Analytics::OnTotalPlayTime(int) {}
void Analytics::OnPurchaseStarted(const std::string&) {}

LevelId GetCurrentLevelId()
{
    LevelId level = CurrentLevelId;
    if (level.number == -1)
    {
        LevelPacks::LastOpenLevel(level);
    }
    return level;
}
void Analytics::OnBuyMoves(const SessionRecord&, bool, bool) {}
