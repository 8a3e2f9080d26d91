/*
 * Declares the interface through which game events reach an outside analytics adapter. The
 * Analytics functions and Analytics::ForEachListener walk the registered listeners and call one
 * operation per event, passing codes as plain ints. All operations but the destructor are pure
 * virtual, so an adapter has to implement even the events it ignores. ForEachListener fixes its
 * count before the first call, so a listener must not take entries out of the list while it is
 * being called.
 */
#pragma once

#include "game/profile/SessionRecord.h"
#include "game/values/LevelId.h"

#include <string>

// The event vocabulary an outside analytics adapter implements. Every record argument refers
// to a copy made for this one event. The order of the operations is fixed.
class AnalyticsListener
{
public:
    virtual ~AnalyticsListener() = default;

    // Strings, levels and records arrive by reference, here and below; an adapter that needs them
    // after the call returns has to copy them.
    virtual void Initialize() = 0;
    virtual void OnCurrentLevel(const LevelId& level) = 0;
    virtual void OnAppStart() = 0;
    virtual void OnAppExit() = 0;
    virtual void OnGameSessionStarted(int session) = 0;
    // sceneId is 32 when no scene is shown.
    virtual void OnGameSessionFinished(const LevelId& level, int session, int seconds, int lives,
                                       int levelsStarted, int sceneId) = 0;
    virtual void OnLevelStarted(const SessionRecord& record, bool paidBefore) = 0;
    virtual void OnLevelProgress(int milestone, const SessionRecord& record, bool paidBefore) = 0;
    virtual void OnLevelComplete(const SessionRecord& record, bool paidBefore) = 0;
    virtual void OnLevelGoalComplete(const SessionRecord& record, bool paidBefore) = 0;
    virtual void OnLevelEnd(const LevelId& level, int tries, bool paidBefore) = 0;
    virtual void OnLevelFailed(const SessionRecord& record, bool paidBefore) = 0;
    virtual void OnContinueOffered(const SessionRecord& record) = 0;
    virtual void OnInGameAction(const SessionRecord& record, int item, bool paidBefore) = 0;
    virtual void OnBuyMoves(const SessionRecord& record, bool whileRunning, bool paidBefore) = 0;
    // source: 0 shop, 1 special offer.
    virtual void OnInAppPurchaseStarted(const std::string& productId, int kind, float price,
                                        const LevelId& level, int source, int purchaseNumber) = 0;
    // Store outcomes: no store on this platform reports them.
    virtual void OnInAppPurchaseCompleted(const std::string& productId, float price,
                                          const LevelId& level) = 0;
    virtual void OnInAppPurchaseFailed(const std::string& productId) = 0;
    virtual void OnInAppPurchaseCancelled(const std::string& productId) = 0;
    virtual void OnInAppPurchaseRestored(const std::string& productId) = 0;
    // placement takes the AdPlacement codes: 0 for the start bonus, 1 for an added life.
    virtual void OnVideoAdStarted(const LevelId& level, int placement) = 0;
    virtual void OnVideoAdCompleted(const LevelId& level, int placement) = 0;
    virtual void OnVideoAdFailed(const LevelId& level, int placement) = 0;
    // place takes the SpendPlace codes, for example 2 when lives are refilled.
    virtual void OnSpendMoney(int fromPurse0, int fromPurse1, int place, int item,
                              const LevelId& level) = 0;
    // item is a booster type 0..12 or one of the AnalyticsItem codes 15 and 16.
    virtual void OnBoosterSpent(int item, int amount, int place, const LevelId& level) = 0;
    virtual void OnResourceGained(int resource, int amount, int reason, const LevelId& level) = 0;
    // Nothing spends a resource other than diamonds, so nothing sends it.
    virtual void OnResourceSpent(int resource, int amount, int place, const LevelId& level) = 0;
    // reason takes the GainReason codes. A finished refill of booster 4 arrives as item 4, amount
    // 1, reason 13; a gift from BoosterHost::GiveRandom has reason 7.
    virtual void OnBoosterGained(int item, int amount, int reason, const LevelId& level) = 0;
    virtual void OnGUISceneActivated(int sceneId) = 0;
    virtual void OnGUIControlPressed(int sceneId, int controlId) = 0;
    virtual void OnTotalPlayTime(int seconds) = 0;
    virtual void OnWheelSpin(int price, int reward, const LevelId& level) = 0;
    virtual void OnFTUEStep(int step, int playSeconds) = 0;
    virtual void OnFBConnected(const std::string& userId, const LevelId& level) = 0;
    virtual void OnGetFBFriends(const std::string& userId, int count) = 0;
    virtual void OnRequestSent(int type) = 0;
    virtual void OnRequestAccepted(int type) = 0;
    // choice: +1 or -1.
    virtual void OnLevelEndChoice(const LevelId& level, int choice) = 0;
    // Sent by CrossPromo::PickItems for an item it draws while cross promotion is enabled.
    virtual void OnCrossPromoShown(int applicationId) = 0;
    // Sent when a picked item is opened, whether or not cross promotion is enabled.
    virtual void OnCrossPromoOpened(int applicationId) = 0;
};
