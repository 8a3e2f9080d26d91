// The game scene's level bookkeeping against a seeded profile, the life a level costs, where a
// level goes once it is over, and the menu lock during the end sequences.

#include "game/profile/ProfileTestSupport.h"
#include "game/profile/RecordingAnalyticsListener.h"

#include "Engine/Desc/DescNode.h"
#include "Engine/Platform/Clock.h"
#include "Engine/Sound/SoundHost.h"
#include "game/board/BaseField.h"
#include "game/board/LevelDesc.h"
#include "game/dialogs/PauseGameScene.h"
#include "game/map/LevelEndScene.h"
#include "game/map/LevelPacks.h"
#include "game/map/ScoresTable.h"
#include "game/play/GameScene.h"
#include "game/profile/Analytics.h"
#include "game/profile/GameSignal.h"
#include "game/profile/Player.h"
#include "game/profile/Players.h"
#include "game/profile/achievements/AchievementManager.h"
#include "game/profile/achievements/StepsAchievement.h"
#include "game/scenes/Button.h"
#include "game/scenes/GUIButtonManager.h"
#include "game/scenes/GUIElement.h"
#include "game/scenes/SceneManager.h"
#include "game/shell/LoadingScene.h"
#include "game/shell/MainLoop.h"
#include "game/values/ControlId.h"
#include "support/RecordingSoundImpl.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// A field whose answers the test sets; its update can count the level's first move.
class StubField : public BaseField
{
public:
    // The base update runs first, then one move is counted per update for as long as countMove
    // stays true, so two updates with the flag set leave two moves used.
    void Update() override
    {
        BaseField::Update();
        if (countMove)
        {
            TheLevelDesc.CountMove();
        }
    }
    // The tests express "the level is over" through this answer: while it is true the scene's
    // Update requests no switch, and once it is false the scene picks the map or the level end.
    bool CanPause() override { return canPause; }
    bool IsWinState() override { return won; }
    bool CanOpenMenu() override { return canOpenMenu; }
    bool IsIntroState() override { return intro; }
    bool IsGoalState() override { return goal; }
    bool RunsIntoWin() override { return intoWin; }

    // The defaults describe a level in ordinary play: it can pause, the menu may open, and no
    // intro, goal display or win is under way. A test sets just the answers it needs, and gtest
    // builds a new fixture with a new field for each test.
    bool canPause = true;
    bool won = false;
    bool canOpenMenu = true;
    bool intro = false;
    bool goal = false;
    bool intoWin = false;
    bool countMove = false;
};

// Gives the "(1,0)" form in which the recorded link and analytics calls are compared.
std::string Text(const LevelId& level)
{
    return StatsTesting::Text(level);
}

// The scene, the level description, the purses, the players and the packs are globals that outlive
// a test. SetUp therefore seeds them to one known level, and TearDown unhooks whatever points into
// the fixture before its members are destroyed.
class GameSceneTest : public ProfileTesting::ProfileTest
{
protected:
    void SetUp() override
    {
        ProfileTest::SetUp();
        // Made first: its construction clears the purse counters.
        TheStatistics().Reset();
        // The pack description has to be in the test's data before Load reads it by name; the
        // progress is read after that, onto the packs just loaded.
        PutScrambledData("levelpacks.desc", ProfileTesting::ReadFile(std::string(QS_TEST_FIXTURES) +
                                                                     "/map/levelpacks.desc"));
        LevelPacks::Load("levelpacks.desc");
        LevelPacks::ReadProgress(Engine::DescNode(std::string()));

        auto user = std::make_unique<Player>();
        user->Id = Player::OfflineId;
        user->CurrentLevel = "level001.lvl";
        // Register takes the player over, which leaves the local pointer empty, so the current
        // user has to be the pointer that Register returns.
        Players::User = Players::Register(std::move(user), true);
        ScoresTable::Records.clear();

        // Index 2 is the purse of lives. Starting at 3 leaves room in both directions: a win that
        // gives a life back shows as 4, a life taken shows as 2.
        Settings::Money[2] = 3;
        TheLivesRefillTimer().Now = ProfileTesting::kNow;
        TheLevelDesc = LevelDesc();
        TheLevelDesc.Mode = 0;
        TheLevelDesc.SetFullMoves(10);
        // The three thresholds decide the stars that the tests expect: 1200 earns one, 2500 lies
        // between silver and gold and earns two, 3500 earns three.
        TheLevelDesc.CompleteScore = 1000;
        TheLevelDesc.SilverScore = 2000;
        TheLevelDesc.GoldScore = 3000;
        // The global points at a member of this fixture, so TearDown has to clear it before the
        // fixture goes away.
        TheField = &field;
        CurrentLevelId = {1, 0};

        Analytics::Listeners().push_back(&analytics);
        // The handler captures the fixture, so the connection is kept for TearDown to disconnect;
        // a later test's signal would otherwise call into a destroyed object.
        signalConnection = LevelCompletedSignal.Connect([this] { ++signals; });
        // All three links write into one list, so a test can check the order of calls across them
        // and not just that each one happened.
        GameScene::Links.SetPlayerAvatarPath = [this](const LevelId& from, const LevelId& to)
        { links.push_back("avatar " + Text(from) + Text(to)); };
        GameScene::Links.SetPassedLevel = [this](const LevelId& level)
        { links.push_back("passed " + Text(level)); };
        GameScene::Links.SetOpenedLevel = [this](const LevelId& level)
        { links.push_back("opened " + Text(level)); };
        SceneManager::CurrentScene = nullptr;
        SceneManager::PendingScene = nullptr;
    }

    void TearDown() override
    {
        // Assigning fresh links drops the lambdas that captured this fixture.
        GameScene::Links = GameSceneLinks();
        LevelCompletedSignal.Disconnect(signalConnection);
        Analytics::Listeners().clear();
        // The manager owns the elements through unique_ptr while the scene keeps plain pointers
        // such as PauseButton. Once the elements are destroyed the scene has to forget its
        // pointers, or the next test would start with dangling ones.
        GUIButtonManager::DestroyAll();
        GameScene& scene = TheGameScene();
        scene.ForgetControls();
        scene.ControlsCreated = false;
        scene.LifeNotYetTaken = false;
        ThePauseGameScene().Parent = nullptr;
        SceneManager::CurrentScene = nullptr;
        SceneManager::PendingScene = nullptr;
        TheField = nullptr;
        CurrentLevelId = LevelId{};
        TheLevelDesc = LevelDesc();
        ScoresTable::Records.clear();
        Players::Clear();
        LevelPacks::Clear();
        ProfileTest::TearDown();
    }

    // The level played to its last move.
    void PlayOut(int32_t score, bool won)
    {
        // Using up the whole limit, 10 of 10 with the seeded description, is what makes the level
        // finished. The win is set separately because running out of moves says nothing about the
        // result.
        TheLevelDesc.SetMovesUsed(TheLevelDesc.FullMoves());
        TheLevelDesc.Score = score;
        field.won = won;
    }

    // The lookup result is dereferenced unchecked, so the loaded pack fixture has to contain level
    // 1. The tests also read level 2 through this same pack.
    LevelPack& Pack() { return *LevelPacks::FindByLevelId(1); }

    StubField field;
    StatsTesting::RecordingAnalyticsListener analytics;
    GameSignal<>::Connection signalConnection = nullptr;
    int signals = 0;
    std::vector<std::string> links;
};

TEST_F(GameSceneTest, WonLevelBooksStarsBestScorePlayerLevelAndALifeBack)
{
    // 2500 is at or above the silver score of 2000 and below the gold score of 3000, hence the two
    // stars expected below.
    PlayOut(2500, true);
    TheGameScene().FinishLevel();

    EXPECT_EQ(Pack().GetStars({1, 0}), 2);
    EXPECT_TRUE(Pack().IsOpen({2, 0})) << "the pass opens the next level";
    EXPECT_EQ(ScoresTable::Get(Player::OfflineId, "level001.lvl"), 2500);
    EXPECT_THAT(Get("user/scores.txt"), Not(IsEmpty()));
    EXPECT_EQ(Players::User->CurrentLevel, "level002.lvl");
    EXPECT_EQ(Settings::Money[2], 4);
    EXPECT_EQ(TheStatistics().MoneyEarned[2], 1);
    EXPECT_EQ(signals, 1);
    // The avatar is first placed on the finished level itself, and moves on to the next one after
    // the passed and opened calls. A lost level sends just that first call.
    EXPECT_THAT(links, ElementsAre("avatar (1,0)(1,0)", "passed (1,0)", "opened (1,0)",
                                   "avatar (1,0)(2,0)"));
    EXPECT_THAT(analytics.calls, Contains(HasSubstr("LevelEnd (1,0)")));
    EXPECT_THAT(analytics.calls, Contains(HasSubstr("ResourceGained 2 1 1 (1,0)")));
    EXPECT_NE(TheLoadingScene().Loader, nullptr) << "the map is loaded next";
    EXPECT_THAT(SavedText(), HasSubstr("ProgressMain={ 3, 1"));
    EXPECT_FALSE(Get("user/statistics.txt").empty());
    EXPECT_FALSE(Settings::FirstLaunch);
}

TEST_F(GameSceneTest, WinBelowTheCompleteScoreCountsAsTheCompleteScore)
{
    // 400 is below the complete score of 1000. The score in the level description itself is
    // raised, so the stars and the best score both follow from 1000.
    PlayOut(400, true);
    TheGameScene().FinishLevel();
    EXPECT_EQ(TheLevelDesc.Score, 1000);
    EXPECT_EQ(Pack().GetStars({1, 0}), 1);
    EXPECT_EQ(ScoresTable::Get(Player::OfflineId, "level001.lvl"), 1000);
}

// The star achievements count only what a finish improves: the best is the pack's stars of the
// level, the new stars those of the level as finished (a win below the first threshold has one).
TEST_F(GameSceneTest, StarAchievementsCountImprovementsOnly)
{
    // A step of 100 lies far above the four stars this test collects, so no step is reached and
    // Value can be read as a running count.
    PutScrambledData("ad.desc", "<StarsAchievement>\n{\n   Id=Stars\n   Steps={ 100 }\n}\n"
                                "<CompleteLevelsAchievement>\n{\n   Id=Levels\n"
                                "   Steps={ 100 }\n   MinStarsRequired=3\n}\n");
    AchievementManager::LoadDescriptions();
    // The result of Find is cast and dereferenced without a check, so the lambda works just for
    // ids loaded by LoadDescriptions above, and only if they are step achievements.
    const auto value = [](const char* id)
    { return static_cast<StepsAchievement*>(AchievementManager::Find(id))->Value; };
    // The expected stars and levels are totals after the step, not gains. The stars run 2, 2, 2,
    // 2, 3: the last replay adds one, the difference between its three stars and the best of two.
    struct Step
    {
        const char* what;
        int32_t score;
        bool won;
        int32_t stars;
        int32_t levels;
    };
    const Step steps[] = {
        {"a first win with 2 stars", 2500, true, 2, 1},
        {"a replay with 2 stars", 2500, true, 2, 1},
        {"a replay with fewer", 1200, true, 2, 1},
        {"a lost replay with a high score", 3500, false, 2, 1},
        {"a replay with 3 stars", 3500, true, 3, 2},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        // Each step repeats a whole attempt in order: moves back to zero, the start signal, the
        // play, the finish. The test fires the start signal itself because it does not go through
        // the scene's own level start.
        TheLevelDesc.SetMovesUsed(0);
        LevelStartedSignal.Fire();
        PlayOut(step.score, step.won);
        TheGameScene().FinishLevel();
        EXPECT_EQ(value("Stars"), step.stars);
        EXPECT_EQ(value("Levels"), step.levels);
    }

    // A win below the first threshold: the pack and the achievement both have one star.
    CurrentLevelId = {2, 0};
    // The moves are still used up from the last step, which does no harm here because PlayOut sets
    // them to the limit again.
    LevelStartedSignal.Fire();
    PlayOut(400, true);
    TheGameScene().FinishLevel();
    EXPECT_EQ(Pack().GetStars({2, 0}), 1);
    // Three stars from level 1 plus one from level 2.
    EXPECT_EQ(value("Stars"), 4);
    // This fixture's TearDown does not clear the achievements, so the test that loaded them does
    // it.
    AchievementManager::Clear();
}

TEST_F(GameSceneTest, ReplayOfAPassedLevelNeverLowersStarsOrBestAndSendsNoFirstPass)
{
    // The first win sets what the replay must not lower: two stars and a best score of 2500. The
    // recorded calls are then cleared, so what the checks see comes from the replay alone.
    PlayOut(2500, true);
    TheGameScene().FinishLevel();
    links.clear();
    analytics.calls.clear();
    // With the lives already at the maximum, a life given back by the win would show as one too
    // many.
    Settings::Money[2] = GameplaySettings::LivesMaxValue;

    PlayOut(1200, true);
    TheGameScene().FinishLevel();
    EXPECT_EQ(Pack().GetStars({1, 0}), 2);
    EXPECT_EQ(ScoresTable::Get(Player::OfflineId, "level001.lvl"), 2500);
    EXPECT_THAT(links, Not(Contains(HasSubstr("passed"))));
    EXPECT_THAT(analytics.calls, Not(Contains(HasSubstr("LevelEnd"))));
    EXPECT_EQ(Settings::Money[2], GameplaySettings::LivesMaxValue) << "no life above the maximum";
    EXPECT_THAT(analytics.calls, Not(Contains(HasSubstr("ResourceGained"))));
    // The signal counter is not cleared between the two finishes, so 2 means that the replay fired
    // it once as well.
    EXPECT_EQ(signals, 2);
}

TEST_F(GameSceneTest, LostOrAbandonedLevelRunsOnlyTheAlwaysPart)
{
    struct Case
    {
        const char* what;
        int32_t movesUsed;
        bool won;
    };
    const Case cases[] = {
        {"lost on the last move", 10, false},
        // A reached win left through a dialog before the moves ran out books nothing.
        {"left with moves to spare", 4, true},
    };
    for (const Case& c : cases)
    {
        // The counters are set again for every case because FinishLevel changes them; without this
        // the second case would start from the first one's result.
        Settings::RateCount = 2;
        Settings::SurveyCount = -1;
        // The notification counter is compared with its value before the call, since it keeps
        // growing from case to case.
        const int32_t notifications = Settings::NotificationRequestCounter;
        signals = 0;
        links.clear();
        TheLevelDesc.SetMovesUsed(c.movesUsed);
        TheLevelDesc.Score = 2500;
        // In the second case the field reports a win and the score would earn two stars, but 4 of
        // 10 moves are used, so nothing is booked. This keeps "won" and "finished" apart.
        field.won = c.won;
        TheGameScene().FinishLevel();

        EXPECT_EQ(Pack().GetStars({1, 0}), 0) << c.what;
        EXPECT_FALSE(Pack().IsOpen({2, 0})) << c.what;
        EXPECT_EQ(ScoresTable::Get(Player::OfflineId, "level001.lvl"), 0) << c.what;
        EXPECT_EQ(Players::User->CurrentLevel, "level001.lvl") << c.what;
        EXPECT_EQ(Settings::Money[2], 3) << c.what;
        EXPECT_THAT(links, ElementsAre("avatar (1,0)(1,0)")) << c.what;
        EXPECT_EQ(signals, 1) << c.what;
        EXPECT_EQ(Settings::RateCount, 3) << c.what;
        EXPECT_EQ(Settings::SurveyCount, -1) << c.what << ": a negative counter stays";
        EXPECT_EQ(Settings::NotificationRequestCounter, notifications + 1) << c.what;
        EXPECT_TRUE(SettingsSaved()) << c.what;
    }
}

TEST_F(GameSceneTest, FinishedMeansTheGoalOrTheClockOrTheMoves)
{
    struct Case
    {
        const char* what;
        int32_t fullMoves;
        float fullTime;
        float elapsed;
        int32_t movesUsed;
        bool finished;
    };
    // Both limits are inclusive: move 10 of 10 and second 60 of 60 finish the level, while 9 moves
    // or 59.9 seconds do not. A full move count of 0 sets no limit either, as the timed case with
    // 30 moves used shows.
    const Case cases[] = {
        {"moves left", 10, 0.0f, 0.0f, 9, false},
        {"no move left", 10, 0.0f, 0.0f, 10, true},
        {"time left", 0, 60.0f, 59.9f, 30, false},
        {"time up", 0, 60.0f, 60.0f, 0, true},
        // Without a move limit only the goal counts; this level's score goal is not reached.
        {"no move limit", 2000, 0.0f, 0.0f, 5000, false},
        {"1000 moves are a limit", 1000, 0.0f, 0.0f, 1000, true},
        {"above 1000 there is none", 1001, 0.0f, 0.0f, 1001, false},
    };
    for (const Case& c : cases)
    {
        // All four values are written in every round because the level description carries over
        // from one case to the next.
        TheLevelDesc.SetFullMoves(c.fullMoves);
        TheLevelDesc.SetFullTime(c.fullTime);
        TheLevelDesc.SetElapsedTime(c.elapsed);
        TheLevelDesc.SetMovesUsed(c.movesUsed);
        EXPECT_EQ(GameScene::IsLevelFinished(), c.finished) << c.what;
    }
}

TEST_F(GameSceneTest, ALevelTakesOneLifeAndOneTryAtItsFirstMove)
{
    GameScene& scene = TheGameScene();
    // The flag is set by hand because the test does not enter a level. TakeLife clears it, and
    // this is what limits the cost to one life and one try.
    scene.LifeNotYetTaken = true;
    field.countMove = true;
    scene.UpdateHud();
    scene.UpdateHud();
    // A direct call after the flag is cleared must change nothing: the lives go from 3 to 2 and
    // stay there, although two moves were counted.
    scene.TakeLife();

    EXPECT_EQ(TheLevelDesc.MovesUsed(), 2);
    EXPECT_EQ(Settings::Money[2], 2);
    EXPECT_EQ(TheStatistics().MoneySpent[2], 1);
    EXPECT_EQ(Pack().GetTries({1, 0}), 1);
    EXPECT_EQ(TheLivesRefillTimer().Time, ProfileTesting::kNow) << "the refill starts now";
    EXPECT_TRUE(SettingsSaved());
}

// The life a level takes starts the refill at the clock of the frame: the main loop samples the
// refill timer's `Now` every frame, after the scene's update, so the first move reads the last
// frame's time, however long the lives were full. A timer that still runs keeps its period: a
// won level gives its life back without touching the timer, and only the refill check at the
// period's end, finding the lives full, stops it. A life taken 20 minutes into a running period
// therefore leaves 10 minutes to the next life; one taken after that period's end, a whole one.
TEST_F(GameSceneTest, TheRefillStartsAtTheTakenLifeUnlessAPeriodStillRuns)
{
    constexpr int64_t kWaitSeconds = 20 * 60;
    constexpr int64_t kFrameSeconds = 10;
    struct Case
    {
        const char* what;
        // Minutes before the wait at which a life was taken (and given back); -1: never.
        int32_t takenMinutesBefore;
        // With a period of 1800 seconds and a wait of 1200, a period begun at the start of the
        // wait has 600 left. One begun 15 minutes earlier is 900 + 1200 = 2100 seconds old by
        // then, so it has ended and a whole period starts.
        int32_t secondsToNextLife;
    };
    const Case cases[] = {
        {"a stopped timer", -1, 1800},
        {"a period that began with the wait", 0, 600},
        {"a period that ended during the wait", 15, 1800},
    };
    GameplaySettings::LivesRefillTime = 1800;
    GameplaySettings::LivesMaxValue = 5;
    GameScene& scene = TheGameScene();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const int64_t waitStart = ProfileTesting::kNow;
        Engine::TestClock::Set(Engine::UnixTime{waitStart, 0});
        // Each case sets the test clock back to the start of the wait, so the main loop has to
        // start its clock anew as well.
        MainLoop::ClockStarted = false;
        // The countdown is far longer than the simulated wait, which keeps the daily check out of
        // it.
        MainLoop::DailyCheckCountdown = 1e9f;
        SceneManager::CurrentScene = &scene;
        Settings::Money[Settings::LivesPurse] = 5;
        LivesRefillTimer& timer = TheLivesRefillTimer();
        timer = LivesRefillTimer();
        // A time of 0 is the stopped timer. Otherwise the minutes are turned into seconds before
        // the wait, so 15 gives waitStart - 900.
        timer.Time = c.takenMinutesBefore < 0 ? 0 : waitStart - 60 * c.takenMinutesBefore;
        TheLevelDesc.SetMovesUsed(0);
        scene.LifeNotYetTaken = true;
        field.countMove = false;

        // Frames with full lives; then the frame of the level's first move.
        for (int64_t t = 0; t < kWaitSeconds; t += kFrameSeconds)
        {
            // The loop runs 120 frames of 10 seconds. The clock advances after each update, so the
            // last of them samples 1190 seconds and the clock then stands at 1200.
            MainLoop::Update();
            Engine::TestClock::AdvanceMs(kFrameSeconds * 1000);
        }
        // One more frame with full lives samples exactly 1200 seconds. The frame of the first move
        // reads this value, because the timer's Now is renewed after the scene's update.
        MainLoop::Update();
        EXPECT_EQ(timer.Now, waitStart + kWaitSeconds);
        EXPECT_EQ(Settings::Money[Settings::LivesPurse], 5) << "the lives stayed full";
        Engine::TestClock::AdvanceMs(16);
        field.countMove = true;
        MainLoop::Update();

        EXPECT_FALSE(scene.LifeNotYetTaken);
        EXPECT_EQ(Settings::Money[Settings::LivesPurse], 4);
        EXPECT_EQ(timer.SecondsToNextLife(), c.secondsToNextLife);
        // One life of five is missing, so the time until the lives are full equals the time to the
        // next life.
        EXPECT_EQ(timer.SecondsUntilFull(), c.secondsToNextLife);
    }
    SceneManager::CurrentScene = nullptr;
}

TEST_F(GameSceneTest, LifeRulesForEmptyLivesAlchemyAndLockedLives)
{
    struct Case
    {
        const char* what;
        int32_t mode;
        int32_t lives;
        int32_t unlockLevel;
        int32_t livesAfter;
    };
    // Each case blocks the payment for a different reason. In the last one the lives unlock at
    // level 5 while level 1 is being played; an unlock level of 0 leaves them open.
    const Case cases[] = {
        {"no life left", 0, 0, 0, 0},
        {"alchemy level", 6, 3, 0, 3},
        {"lives still locked", 0, 3, 5, 3},
    };
    for (const Case& c : cases)
    {
        TheLevelDesc.Mode = c.mode;
        Settings::Money[2] = c.lives;
        GameplaySettings::LivesUnlockedLevel = c.unlockLevel;
        // The tries add up over the cases, so each one is compared with the count just before it.
        const int32_t tries = Pack().GetTries({1, 0});
        TheGameScene().LifeNotYetTaken = true;
        TheGameScene().TakeLife();
        EXPECT_EQ(Settings::Money[2], c.livesAfter) << c.what;
        EXPECT_EQ(Pack().GetTries({1, 0}), tries + 1) << c.what << ": the try still counts";
        EXPECT_FALSE(TheGameScene().LifeNotYetTaken) << c.what;
    }
}

TEST_F(GameSceneTest, LevelOverGoesToTheMapOrTheLevelEnd)
{
    struct Case
    {
        const char* what;
        LevelId level;
        bool won;
        bool toMap;
    };
    // The mode stays 0 in every case, so {2, 1} and {2, 0} differ only in their level id, yet a
    // win leads to the map for the first and to the level end for the second. Level 1 goes to the
    // map when won but to the level end when lost.
    const Case cases[] = {
        {"alchemy level won", {2, 1}, true, true}, {"alchemy level lost", {2, 1}, false, true},
        {"level 1 won", {1, 0}, true, true},       {"level 1 lost", {1, 0}, false, false},
        {"level 2 won", {2, 0}, true, false},
    };
    GameScene& scene = TheGameScene();
    for (const Case& c : cases)
    {
        CurrentLevelId = c.level;
        field.won = c.won;
        field.canPause = false;
        SceneManager::CurrentScene = &scene;
        // A switch requested by the previous case would still be pending and would keep the scene
        // from requesting another.
        SceneManager::PendingScene = nullptr;
        const BaseLoader* loaderBefore = TheLoadingScene().Loader.get();
        scene.Update();
        // The casts give both branches the type BaseScene*; the conditional operator finds no
        // common type for pointers to two different derived scenes.
        BaseScene* expected = c.toMap ? static_cast<BaseScene*>(&TheLoadingScene())
                                      : static_cast<BaseScene*>(&TheLevelEndScene());
        EXPECT_EQ(SceneManager::PendingScene, expected) << c.what;
        if (c.toMap)
        {
            EXPECT_NE(TheLoadingScene().Loader.get(), loaderBefore)
                << c.what << ": a new map loader";
        }
    }
}

TEST_F(GameSceneTest, LevelOverWaitsForARunningLevelOrAPendingSwitch)
{
    GameScene& scene = TheGameScene();
    SceneManager::CurrentScene = &scene;
    field.canPause = true;
    scene.Update();
    EXPECT_EQ(SceneManager::PendingScene, nullptr) << "the level still runs";

    field.canPause = false;
    // The pause scene is neither of the two places a finished level leads to, so an overwritten
    // request would be noticed.
    SceneManager::PendingScene = &ThePauseGameScene();
    scene.Update();
    EXPECT_EQ(SceneManager::PendingScene, &ThePauseGameScene()) << "no second switch";
}

// Escape opens the pause at any moment of the level, whatever the field's menu buttons may do,
// but while the field runs on into a met goal's win.
TEST_F(GameSceneTest, EscapeOpensThePauseButNotOnTheRunIntoAMetGoalsWin)
{
    struct Case
    {
        const char* what;
        bool canOpenMenu, intro, goal, intoWin;
        bool opens;
    };
    // The lose and the win sequence differ here just in intoWin, and so do the running level and
    // the run into the win. That flag alone decides, whatever canOpenMenu says.
    const Case cases[] = {
        {"the level runs", true, false, false, false, true},
        {"the intro", false, true, false, false, true},
        {"the goal display", false, false, true, false, true},
        {"the lose sequence", false, false, false, false, true},
        {"the run into the win", true, false, false, true, false},
        {"the win sequence", false, false, false, true, false},
    };
    GameScene& scene = TheGameScene();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SceneManager::CurrentScene = &scene;
        SceneManager::PendingScene = nullptr;
        // OnBack sets the parent when it opens the pause, so it is cleared first; a parent left by
        // an earlier case would spoil the check for null.
        ThePauseGameScene().Parent = nullptr;
        field.canOpenMenu = c.canOpenMenu;
        field.intro = c.intro;
        field.goal = c.goal;
        field.intoWin = c.intoWin;
        EXPECT_EQ(scene.OnBack(), c.opens);
        EXPECT_EQ(SceneManager::PendingScene, c.opens ? &ThePauseGameScene() : nullptr);
        EXPECT_EQ(ThePauseGameScene().Parent, c.opens ? &scene : nullptr);
    }
}

// A dialog over the scene clears the controls-created flag; coming back only places the buttons.
TEST_F(GameSceneTest, ReturningFromADialogKeepsOnePauseButton)
{
    GameScene& scene = TheGameScene();
    scene.Show();
    Button* pause = scene.PauseButton;
    ASSERT_NE(pause, nullptr);
    // This plays the part of the dialog covering the scene: the created flag is cleared, but the
    // button itself has to survive for the second Show to reuse.
    scene.DestroyControls();
    scene.Show();
    EXPECT_EQ(scene.PauseButton, pause);
    const auto& elements = GUIButtonManager::Elements();
    // The same pointer in the scene does not rule out a second button in the manager, so the
    // elements with the pause id are counted too.
    EXPECT_EQ(std::count_if(elements.begin(), elements.end(),
                            [](const std::unique_ptr<GUIElement>& e)
                            { return e->ControlId == ControlId::Pause; }),
              1);
}

// The name is computed from the counter alone by a static method, so the test needs no fixture:
// odd numbers give the first track, even ones the second.
TEST(GameSceneMusicTest, LevelsAlternateTheTwoGameplayTracks)
{
    EXPECT_EQ(GameScene::GameplayMusicName(1), "music_gameplay1.ogg");
    EXPECT_EQ(GameScene::GameplayMusicName(2), "music_gameplay2.ogg");
    EXPECT_EQ(GameScene::GameplayMusicName(3), "music_gameplay1.ogg");
}

// A real level raises the player's level to itself when it is entered, never lowers it.
TEST_F(GameSceneTest, EnteringALevelRaisesThePlayersLevelToIt)
{
    // The seeded player stands at level001, so entering level 3 raises it, and entering level 2
    // afterwards must not take it back.
    CurrentLevelId = {3, 0};
    TheGameScene().Enter();
    EXPECT_EQ(Players::User->CurrentLevel, "level003.lvl");
    CurrentLevelId = {2, 0};
    TheGameScene().Enter();
    EXPECT_EQ(Players::User->CurrentLevel, "level003.lvl") << "an earlier level leaves it";
}

class GameSceneSoundTest : public GameSceneTest
{
protected:
    void SetUp() override
    {
        // The recorder goes in after the base fixture is set up and comes out before it is torn
        // down. It is given the log held by this fixture, so it must be gone before that member is
        // destroyed.
        GameSceneTest::SetUp();
        RecordingSoundImpl::Install(sounds);
    }
    void TearDown() override
    {
        RecordingSoundImpl::Remove();
        GameSceneTest::TearDown();
    }

    // The name of the track the host was last asked to play.
    static std::string RequestedTrack()
    {
        // The host keeps the requested track as a handle, so the name is found by searching its
        // music map for that handle.
        for (const auto& [name, handle] : SoundHost::Musics)
        {
            if (handle == SoundHost::RequestedMusic)
            {
                return name;
            }
        }
        return "";
    }

    RecordingSoundImpl::Log sounds;
};

TEST_F(GameSceneSoundTest, EachLevelEnteredPlaysTheOtherGameplayTrack)
{
    // The counter is static and moves on with every level entered, including those of other tests,
    // so it is set to a fixed start.
    GameScene::MusicCounter = 1;
    std::vector<std::string> tracks;
    for (int level = 0; level < 3; ++level)
    {
        // The current level stays the same through all three rounds, so the alternation comes from
        // the counter and not from the level number.
        TheGameScene().Enter();
        tracks.push_back(RequestedTrack());
    }
    EXPECT_THAT(tracks,
                ElementsAre("music_gameplay1.ogg", "music_gameplay2.ogg", "music_gameplay1.ogg"));
}

// The goal sound belongs to the first frame drawn after the level began: a field still in its
// intro on a later frame plays nothing more.
TEST_F(GameSceneSoundTest, TheLevelGoalSoundPlaysOnlyOnTheFirstFrameAndFollowsTheMode)
{
    struct Case
    {
        const char* what;
        int32_t mode;
        bool introOnTheFirstFrame;
        std::vector<std::string> played;
    };
    const Case cases[] = {
        {"a chain level", LevelMode::Score, true, {"m3_show_level_goal.ogg"}},
        {"an alchemy level", LevelMode::Alchemy, true, {"alch_level_start1.ogg"}},
        {"the intro comes a frame late", LevelMode::Score, false, {}},
    };
    GameScene& scene = TheGameScene();
    scene.HudShown = false;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TheLevelDesc.Mode = c.mode;
        field.intro = c.introOnTheFirstFrame;
        scene.BeginLevel();
        // Cleared after BeginLevel, so the list holds what the two frames play and nothing from
        // the start of the level.
        sounds.playedNames.clear();
        scene.Draw(nullptr);
        // A second start of the same sound would not be refused for being too close.
        SoundHost::LastStart.clear();
        // The second frame is always in the intro. In the first two cases this would expose a
        // repeated sound, in the third a sound played a frame late.
        field.intro = true;
        scene.Draw(nullptr);
        // The frames may play other sounds as well, so just the two goal sounds are kept.
        // Comparing the whole list also catches a wrong sound for the mode or one played twice.
        std::vector<std::string> goalSounds;
        for (const std::string& name : sounds.playedNames)
        {
            if (name == "m3_show_level_goal.ogg" || name == "alch_level_start1.ogg")
            {
                goalSounds.push_back(name);
            }
        }
        EXPECT_EQ(goalSounds, c.played);
    }
}

// Without the scene's layout animation there is no "complete_task" animation to wait for: the
// completed task makes way at once instead of freezing the task window.
TEST_F(GameSceneTest, CompletedTaskMovesTheWindowOnWithoutALayoutAnimation)
{
    GameScene& scene = TheGameScene();
    // The test makes sense only without a layout animation, so it stops here if an earlier test
    // left one in the scene.
    ASSERT_EQ(scene.LayoutAnimation, nullptr);
    TheLevelDesc.TaskWindowState = 2;
    TheLevelDesc.TaskWindowIndex = 0;
    // A single update has to do the whole step: the window index goes from 0 to 1 and the state
    // from 2, a completed task, to 4.
    scene.UpdateHud();
    EXPECT_EQ(TheLevelDesc.TaskWindowIndex, 1);
    EXPECT_EQ(TheLevelDesc.TaskWindowState, 4);
}

} // namespace
