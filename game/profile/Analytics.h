#pragma once

#include "game/profile/AnalyticsCodes.h"
#include "game/profile/AnalyticsEvents.h"
#include "game/profile/AnalyticsListener.h"
#include "game/profile/PurchaseContext.h"
#include "game/profile/SessionRecord.h"
#include "game/values/LevelId.h"

#include <cstddef>
#include <string>
#include <vector>

// The analytics fan-out: each broadcast copies its values and calls the matching operation of
// every registered listener in list order. Nothing on this platform registers one.
namespace Analytics
{
// Not owned. Sites without a broadcaster of their own walk it through ForEachListener.
std::vector<AnalyticsListener*>& Listeners();

// Set by the first Init.
extern bool Initialized;

// The count is taken once, before the first call.
template <typename Call> void ForEachListener(Call call)
{
    std::vector<AnalyticsListener*>& listeners = Listeners();
    const size_t count = listeners.size();
    for (size_t i = 0; i < count; ++i)
    {
        call(*listeners[i]);
    }
}

void Init();
void OnCurrentLevel(LevelId level);
void OnAppStart();
void OnGameSessionStarted(int session);
void BroadcastAppExit();

void OnLevelStarted(SessionRecord record, bool paidBefore);
void OnLevelComplete(SessionRecord record, bool paidBefore);
void OnLevelGoalComplete(SessionRecord record, bool paidBefore);
void OnLevelFailed(SessionRecord record, bool paidBefore);
void OnLevelProgress(int milestone, SessionRecord record, bool paidBefore);
void OnContinueOffered(SessionRecord record);
void OnLevelEnd(LevelId level, int tries, bool paidBefore);
void OnBoosterUsed(SessionRecord record, int item, bool paidBefore);
void OnBuyMoves(SessionRecord record, bool whileRunning, bool paidBefore);

// Takes the level from ThePurchaseContext.
void OnPurchaseStarted(std::string productId, int kind, float price, int source,
                       int purchaseNumber);
// What every purchase site sends: kind 0, price 0, source and number from ThePurchaseContext.
void OnPurchaseStarted(const std::string& productId);

void OnVideoAdStarted(LevelId level, int placement);
void OnCurrencySpent(int fromPurse0, int fromPurse1, int place, int item, LevelId level);
void OnBoosterSpent(int item, int amount, int place, LevelId level);
void OnResourceGained(int resource, int amount, int reason, LevelId level);
void OnBoosterGained(int item, int amount, int reason, LevelId level);
void OnControlPressed(int sceneId, int controlId);
void OnTotalPlayTime(int seconds);
void OnWheelSpin(int price, int reward, LevelId level);
void OnFBConnected(std::string userId, LevelId level);
void OnGetFBFriends(std::string userId, int count);
void OnLevelEndChoice(LevelId level, int choice);
void OnCrossPromoOpened(int applicationId);

void BroadcastSessionFinished(SessionFinishedEvent event);
void BroadcastLevelEnd(LevelEndEvent event);
void BroadcastBoosterUsed(BoosterUsedEvent event);
void BroadcastBuyMoves(BuyMovesEvent event);
void BroadcastPurchaseStarted(PurchaseStartedEvent event);
void BroadcastPurchase(PurchaseEvent event);
void BroadcastCurrencySpent(CurrencySpentEvent event);
void BroadcastResourceGained(ResourceGainedEvent event);
void BroadcastFBConnected(FBConnectedEvent event);
} // namespace Analytics

// The level an event names: CurrentLevelId, or the last open level when no level is current.
LevelId GetCurrentLevelId();
