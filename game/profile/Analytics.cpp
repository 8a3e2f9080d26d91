/*
 * Fans game events out to the registered analytics listeners. Some functions call the listeners
 * directly; others pack their arguments into an event struct and hand it to a Broadcast function,
 * which unpacks it into the listener call. OnCurrentLevel and OnAppStart run Init first, but the
 * other events do not, so one of those two or Init itself has to come before them if listeners
 * need initialising. The purchase events also draw on the shared ThePurchaseContext.
 */
#include "game/profile/Analytics.h"

#include "game/values/LevelProgress.h"

#include <utility>

namespace Analytics
{

bool Initialized = false;

std::vector<AnalyticsListener*>& Listeners()
{
    // Constructed on first use, so listeners can be added from static initialisers. The list holds
    // plain pointers and does not delete them, so a listener must outlive its entry.
    static std::vector<AnalyticsListener*> listeners;
    return listeners;
}

void Init()
{
    // Later calls return here, so a listener added after the first Init does not get Initialize
    // from it.
    if (Initialized)
    {
        return;
    }
    ForEachListener([](AnalyticsListener& listener) { listener.Initialize(); });
    Initialized = true;
}

void OnCurrentLevel(LevelId level)
{
    // Makes sure listeners are initialised before their first level event; repeated calls cost
    // only the flag test.
    Init();
    ForEachListener([&](AnalyticsListener& listener) { listener.OnCurrentLevel(level); });
}

void OnAppStart()
{
    Init();
    ForEachListener([](AnalyticsListener& listener) { listener.OnAppStart(); });
}

void OnGameSessionStarted(int session)
{
    ForEachListener([&](AnalyticsListener& listener) { listener.OnGameSessionStarted(session); });
}

void BroadcastAppExit()
{
    ForEachListener([](AnalyticsListener& listener) { listener.OnAppExit(); });
}

void OnLevelStarted(SessionRecord record, bool paidBefore)
{
    // The same record goes to one listener after another, so it must not be moved inside the
    // lambda: the next listener would get a moved-from record.
    ForEachListener([&](AnalyticsListener& listener)
                    { listener.OnLevelStarted(record, paidBefore); });
}

void OnLevelComplete(SessionRecord record, bool paidBefore)
{
    ForEachListener([&](AnalyticsListener& listener)
                    { listener.OnLevelComplete(record, paidBefore); });
}

void OnLevelGoalComplete(SessionRecord record, bool paidBefore)
{
    ForEachListener([&](AnalyticsListener& listener)
                    { listener.OnLevelGoalComplete(record, paidBefore); });
}

void OnLevelFailed(SessionRecord record, bool paidBefore)
{
    ForEachListener([&](AnalyticsListener& listener)
                    { listener.OnLevelFailed(record, paidBefore); });
}

void OnLevelProgress(int milestone, SessionRecord record, bool paidBefore)
{
    ForEachListener([&](AnalyticsListener& listener)
                    { listener.OnLevelProgress(milestone, record, paidBefore); });
}

void OnContinueOffered(SessionRecord record)
{
    ForEachListener([&](AnalyticsListener& listener) { listener.OnContinueOffered(record); });
}

void OnLevelEnd(LevelId level, int tries, bool paidBefore)
{
    BroadcastLevelEnd(LevelEndEvent{level, tries, paidBefore});
}

void OnBoosterUsed(SessionRecord record, int item, bool paidBefore)
{
    // The record is this function's own copy and is not used again, so it can be moved into the
    // event.
    BroadcastBoosterUsed(BoosterUsedEvent{std::move(record), item, paidBefore});
}

void OnBuyMoves(SessionRecord record, bool whileRunning, bool paidBefore)
{
    BroadcastBuyMoves(BuyMovesEvent{std::move(record), whileRunning, paidBefore});
}

void OnPurchaseStarted(std::string productId, int kind, float price, int source, int purchaseNumber)
{
    // The level is not a parameter but comes from ThePurchaseContext, which therefore has to be
    // filled in before the purchase is announced.
    BroadcastPurchaseStarted(PurchaseStartedEvent{
        std::move(productId), kind, price, ThePurchaseContext.Level, source, purchaseNumber});
}

void OnPurchaseStarted(const std::string& productId)
{
    // Five arguments select the other overload, so this does not call itself. Kind and price go
    // out as 0, while source and purchase number come from the context.
    OnPurchaseStarted(productId, 0, 0.0f, ThePurchaseContext.Source,
                      ThePurchaseContext.PurchaseNumber);
}

void OnVideoAdStarted(LevelId level, int placement)
{
    ForEachListener([&](AnalyticsListener& listener)
                    { listener.OnVideoAdStarted(level, placement); });
}

void OnCurrencySpent(int fromPurse0, int fromPurse1, int place, int item, LevelId level)
{
    // The two purse amounts stay separate all the way to the listener, so their order here
    // matters: both are plain ints and a swap would still compile.
    BroadcastCurrencySpent(CurrencySpentEvent{fromPurse0, fromPurse1, place, item, level});
}

void OnBoosterSpent(int item, int amount, int place, LevelId level)
{
    ForEachListener([&](AnalyticsListener& listener)
                    { listener.OnBoosterSpent(item, amount, place, level); });
}

void OnResourceGained(int resource, int amount, int reason, LevelId level)
{
    // Resource, amount and reason are all ints, so the compiler would not catch them in the wrong
    // order.
    BroadcastResourceGained(ResourceGainedEvent{resource, amount, reason, level});
}

void OnBoosterGained(int item, int amount, int reason, LevelId level)
{
    ForEachListener([&](AnalyticsListener& listener)
                    { listener.OnBoosterGained(item, amount, reason, level); });
}

void OnControlPressed(int sceneId, int controlId)
{
    // Arrives at listeners under the name OnGUIControlPressed.
    ForEachListener([&](AnalyticsListener& listener)
                    { listener.OnGUIControlPressed(sceneId, controlId); });
}

void OnTotalPlayTime(int seconds)
{
    ForEachListener([&](AnalyticsListener& listener) { listener.OnTotalPlayTime(seconds); });
}

void OnWheelSpin(int price, int reward, LevelId level)
{
    ForEachListener([&](AnalyticsListener& listener)
                    { listener.OnWheelSpin(price, reward, level); });
}

void OnFBConnected(std::string userId, LevelId level)
{
    BroadcastFBConnected(FBConnectedEvent{std::move(userId), level});
}

void OnGetFBFriends(std::string userId, int count)
{
    ForEachListener([&](AnalyticsListener& listener) { listener.OnGetFBFriends(userId, count); });
}

void OnLevelEndChoice(LevelId level, int choice)
{
    ForEachListener([&](AnalyticsListener& listener) { listener.OnLevelEndChoice(level, choice); });
}

void OnCrossPromoOpened(int applicationId)
{
    ForEachListener([&](AnalyticsListener& listener)
                    { listener.OnCrossPromoOpened(applicationId); });
}

void BroadcastSessionFinished(SessionFinishedEvent event)
{
    // No On function here wraps this one; the caller builds the event itself.
    ForEachListener(
        [&](AnalyticsListener& listener)
        {
            listener.OnGameSessionFinished(event.Level, event.Session, event.Seconds, event.Lives,
                                           event.LevelsStarted, event.SceneId);
        });
}

void BroadcastLevelEnd(LevelEndEvent event)
{
    ForEachListener([&](AnalyticsListener& listener)
                    { listener.OnLevelEnd(event.Level, event.Tries, event.PaidBefore); });
}

void BroadcastBoosterUsed(BoosterUsedEvent event)
{
    // A used booster reaches listeners as OnInGameAction, the name to search for when following
    // this event.
    ForEachListener([&](AnalyticsListener& listener)
                    { listener.OnInGameAction(event.Record, event.Item, event.PaidBefore); });
}

void BroadcastBuyMoves(BuyMovesEvent event)
{
    ForEachListener([&](AnalyticsListener& listener)
                    { listener.OnBuyMoves(event.Record, event.WhileRunning, event.PaidBefore); });
}

void BroadcastPurchaseStarted(PurchaseStartedEvent event)
{
    ForEachListener(
        [&](AnalyticsListener& listener)
        {
            // Both OnPurchaseStarted overloads end here, the short one by way of the long one.
            listener.OnInAppPurchaseStarted(event.ProductId, event.Kind, event.Price, event.Level,
                                            event.Source, event.PurchaseNumber);
        });
}

void BroadcastPurchase(PurchaseEvent event)
{
    // Like the finished session, this takes an event built by the caller. Of its fields, only
    // product, price and level are passed on.
    ForEachListener(
        [&](AnalyticsListener& listener)
        { listener.OnInAppPurchaseCompleted(event.ProductId, event.Price, event.Level); });
}

void BroadcastCurrencySpent(CurrencySpentEvent event)
{
    ForEachListener(
        [&](AnalyticsListener& listener)
        {
            // Listeners receive this as OnSpendMoney, with the fields in the order OnCurrencySpent
            // took them.
            listener.OnSpendMoney(event.FromPurse0, event.FromPurse1, event.Place, event.Item,
                                  event.Level);
        });
}

void BroadcastResourceGained(ResourceGainedEvent event)
{
    ForEachListener(
        [&](AnalyticsListener& listener)
        { listener.OnResourceGained(event.Resource, event.Amount, event.Reason, event.Level); });
}

void BroadcastFBConnected(FBConnectedEvent event)
{
    // The user id stays in the event while the loop runs, so each listener in turn reads the same
    // string.
    ForEachListener([&](AnalyticsListener& listener)
                    { listener.OnFBConnected(event.UserId, event.Level); });
}

} // namespace Analytics

LevelId GetCurrentLevelId()
{
    LevelId level = CurrentLevelId;
    // A number of -1 means no current level, so the last open level stands in and the event still
    // names one. Only the local copy changes; CurrentLevelId keeps its -1.
    if (level.number == -1)
    {
        level = LevelProgress::Current().LastOpenLevel();
    }
    return level;
}
