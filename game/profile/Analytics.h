#pragma once

#include "game/shell/LevelId.h"

#include <cstdint>
#include <string>

// What a purchase event reports: filled before every purchase starts.
struct PurchaseContext
{
    LevelId Level;
    // 0 shop, 1 special offer.
    int32_t Source = 0;
    // The number of recorded payments + 1.
    int32_t PurchaseNumber = 0;
};

extern PurchaseContext ThePurchaseContext;
struct SessionRecord;

// The analytics fan-out: each broadcast reaches every registered listener, and on this
// platform the list is empty. Declared for its callers; the analytics module fills it in.
class Analytics
{
public:
    static void Init();
    static void OnAppStart();
    static void BroadcastSessionFinished(const LevelId& level, int session, int seconds, int lives,
                                         int levelsStarted, int sceneId);
    static void BroadcastAppExit();
    // Resource codes are purse indices; reasons are the gain reasons (13 timer, ...).
    static void OnResourceGained(int resource, int amount, int reason, const LevelId& level);
    static void OnBoosterGained(int booster, int amount, int reason, const LevelId& level);
    // A total play-time mark was reached.
    static void OnTotalPlayTime(int seconds);
    static void OnPurchaseStarted(const std::string& productId);
    // Extra moves or time bought, while the level runs or after losing it.
    static void OnBuyMoves(const SessionRecord& record, bool whileRunning, bool paidBefore);
};

// The level an event names: CurrentLevelId, or the last open level when no level is current.
LevelId GetCurrentLevelId();
