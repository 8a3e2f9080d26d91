/*
 * Each override turns its arguments into text and hands them to one private helper, which joins
 * them with single spaces behind a short event name and appends the finished line to a public
 * list. A test passes this listener to the code that reports events and then compares the list, so
 * both the arguments and the order of the calls are checked together. Levels and session records
 * have their own text forms, while numbers and flags are printed as integers. The event names are
 * shorter than the method names, so expected lines must use the spelling given in the override.
 */
#pragma once
// An analytics listener that writes every call it receives as one line of text.

#include "game/profile/AnalyticsListener.h"

#include <string>
#include <vector>

namespace StatsTesting
{

// Number 12 with kind 1 gives "(12,1)". There is no space inside, so a level stays one word in a
// line whose fields are parted by spaces.
inline std::string Text(const LevelId& level)
{
    return "(" + std::to_string(level.number) + "," + std::to_string(level.kind) + ")";
}

// Only the level's name and the progress go into the text. Records that differ in other fields
// give the same line, so a test that cares about those fields must check them elsewhere.
inline std::string Text(const SessionRecord& record)
{
    return record.LevelName + "@" + std::to_string(record.ProgressPercent);
}

class RecordingAnalyticsListener : public AnalyticsListener
{
public:
    // Lines stand in order of arrival and nothing here removes them. A test that wants only the
    // later calls has to clear the list itself.
    std::vector<std::string> calls;

    void Initialize() override { Add("Initialize"); }
    void OnCurrentLevel(const LevelId& level) override { Add("CurrentLevel", Text(level)); }
    void OnAppStart() override { Add("AppStart"); }
    void OnAppExit() override { Add("AppExit"); }
    void OnGameSessionStarted(int session) override { Add("SessionStarted", N(session)); }
    void OnGameSessionFinished(const LevelId& level, int session, int seconds, int lives,
                               int levelsStarted, int sceneId) override
    {
        // Level 12 of kind 1, session 3, 600 seconds, 5 lives, 2 levels started and scene 7 give
        // "SessionFinished (12,1) 3 600 5 2 7". The numbers carry no labels, so their order is all
        // that tells them apart.
        Add("SessionFinished", Text(level), N(session), N(seconds), N(lives), N(levelsStarted),
            N(sceneId));
    }
    void OnLevelStarted(const SessionRecord& r, bool paid) override
    {
        // The flag converts to int on its way through N and shows as 1 or 0, not as true or false.
        Add("LevelStarted", Text(r), N(paid));
    }
    void OnLevelProgress(int milestone, const SessionRecord& r, bool paid) override
    {
        Add("LevelProgress", N(milestone), Text(r), N(paid));
    }
    void OnLevelComplete(const SessionRecord& r, bool paid) override
    {
        Add("LevelComplete", Text(r), N(paid));
    }
    void OnLevelGoalComplete(const SessionRecord& r, bool paid) override
    {
        Add("LevelGoalComplete", Text(r), N(paid));
    }
    void OnLevelEnd(const LevelId& level, int tries, bool paid) override
    {
        Add("LevelEnd", Text(level), N(tries), N(paid));
    }
    void OnLevelFailed(const SessionRecord& r, bool paid) override
    {
        Add("LevelFailed", Text(r), N(paid));
    }
    void OnContinueOffered(const SessionRecord& r) override { Add("ContinueOffered", Text(r)); }
    void OnInGameAction(const SessionRecord& r, int item, bool paid) override
    {
        Add("InGameAction", Text(r), N(item), N(paid));
    }
    void OnBuyMoves(const SessionRecord& r, bool running, bool paid) override
    {
        Add("BuyMoves", Text(r), N(running), N(paid));
    }
    void OnInAppPurchaseStarted(const std::string& id, int kind, float price, const LevelId& level,
                                int source, int number) override
    {
        // The cast cuts the price to whole units, so 4.99 is written as 4. Prices that differ only
        // in the fraction give the same line.
        Add("PurchaseStarted", id, N(kind), N(static_cast<int>(price)), Text(level), N(source),
            N(number));
    }
    // The price is left unnamed and out of the line, so a test cannot check it through this event.
    void OnInAppPurchaseCompleted(const std::string& id, float, const LevelId& level) override
    {
        Add("PurchaseCompleted", id, Text(level));
    }
    void OnInAppPurchaseFailed(const std::string& id) override { Add("PurchaseFailed", id); }
    void OnInAppPurchaseCancelled(const std::string& id) override { Add("PurchaseCancelled", id); }
    void OnInAppPurchaseRestored(const std::string& id) override { Add("PurchaseRestored", id); }
    void OnVideoAdStarted(const LevelId& level, int placement) override
    {
        Add("VideoAdStarted", Text(level), N(placement));
    }
    void OnVideoAdCompleted(const LevelId& level, int placement) override
    {
        Add("VideoAdCompleted", Text(level), N(placement));
    }
    void OnVideoAdFailed(const LevelId& level, int placement) override
    {
        Add("VideoAdFailed", Text(level), N(placement));
    }
    void OnSpendMoney(int p0, int p1, int place, int item, const LevelId& level) override
    {
        Add("SpendMoney", N(p0), N(p1), N(place), N(item), Text(level));
    }
    void OnBoosterSpent(int item, int amount, int place, const LevelId& level) override
    {
        Add("BoosterSpent", N(item), N(amount), N(place), Text(level));
    }
    void OnResourceGained(int resource, int amount, int reason, const LevelId& level) override
    {
        Add("ResourceGained", N(resource), N(amount), N(reason), Text(level));
    }
    void OnResourceSpent(int resource, int amount, int place, const LevelId& level) override
    {
        Add("ResourceSpent", N(resource), N(amount), N(place), Text(level));
    }
    void OnBoosterGained(int item, int amount, int reason, const LevelId& level) override
    {
        Add("BoosterGained", N(item), N(amount), N(reason), Text(level));
    }
    void OnGUISceneActivated(int scene) override { Add("SceneActivated", N(scene)); }
    void OnGUIControlPressed(int scene, int control) override
    {
        Add("ControlPressed", N(scene), N(control));
    }
    void OnTotalPlayTime(int seconds) override { Add("TotalPlayTime", N(seconds)); }
    void OnWheelSpin(int price, int reward, const LevelId& level) override
    {
        Add("WheelSpin", N(price), N(reward), Text(level));
    }
    void OnFTUEStep(int step, int seconds) override { Add("FTUEStep", N(step), N(seconds)); }
    void OnFBConnected(const std::string& user, const LevelId& level) override
    {
        // The user goes in as it is. An empty one leaves two spaces in a row before the level,
        // which an expected line has to repeat.
        Add("FBConnected", user, Text(level));
    }
    void OnGetFBFriends(const std::string& user, int count) override
    {
        Add("GetFBFriends", user, N(count));
    }
    void OnRequestSent(int type) override { Add("RequestSent", N(type)); }
    void OnRequestAccepted(int type) override { Add("RequestAccepted", N(type)); }
    void OnLevelEndChoice(const LevelId& level, int choice) override
    {
        Add("LevelEndChoice", Text(level), N(choice));
    }
    void OnCrossPromoShown(int app) override { Add("CrossPromoShown", N(app)); }
    void OnCrossPromoOpened(int app) override { Add("CrossPromoOpened", N(app)); }

private:
    // Add builds a std::string from each part, which an int does not allow, so every number and
    // flag passes through here first.
    static std::string N(int value) { return std::to_string(value); }

    template <typename... Parts> void Add(const std::string& name, const Parts&... parts)
    {
        // With no further parts the fold below does nothing and the line is the bare name, as for
        // "AppStart". With parts, the comma fold runs from left to right, so they appear in the
        // order they were passed: "VideoAdFailed", "(12,1)" and "3" become "VideoAdFailed (12,1)
        // 3".
        std::string line = name;
        ((line += " " + std::string(parts)), ...);
        calls.push_back(line);
    }
};

} // namespace StatsTesting
