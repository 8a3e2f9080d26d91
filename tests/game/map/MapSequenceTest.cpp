// The map's post-level sequence: its states and timers frame by frame, the wait for decorations,
// the rate prompt and the next level started by itself.

#include "game/map/MapSequenceTestSupport.h"

#include "game/board/BaseField.h"
#include "game/dialogs/RateGameScene.h"
#include "game/dialogs/SelectBoosterScene.h"
#include "game/play/PlayBoardListener.h"
#include "game/profile/CrossPromo.h"
#include "game/profile/Settings.h"
#include "game/shell/LoadingScene.h"
#include "game/shell/MainLoop.h"

#include <gtest/gtest.h>

namespace
{

class EndedField : public BaseField
{
public:
    bool CanPause() override { return false; }
    bool IsWinState() override { return won; }
    bool won = false;
};

class MapSequenceStatesTest : public MapTesting::MapSequenceTest
{
protected:
    void SetUp() override
    {
        MapSequenceTest::SetUp();
        Engine::Graphics::ScreenWidth = 768.0f;
        Engine::Graphics::ScreenHeight = 1024.0f;
        field = &ReplaceTheField<EndedField>(ThePlayBoardListener());
        savedRate = {Settings::RateCount, Settings::SurveyCount};
        savedRules = {GameplaySettings::RateGameFrequency, GameplaySettings::SurveyGameFrequency};
        // Counters at -1, as every settings read leaves them: the prompt never opens.
        Settings::RateCount = -1;
        Settings::SurveyCount = -1;
    }
    void TearDown() override
    {
        DeleteTheField();
        Settings::RateCount = savedRate.first;
        Settings::SurveyCount = savedRate.second;
        GameplaySettings::RateGameFrequency = savedRules.first;
        GameplaySettings::SurveyGameFrequency = savedRules.second;
        CrossPromo::RatePromptAllowed = true;
        SceneManager::PendingScene = nullptr;
        MapSequenceTest::TearDown();
    }

    // Frames of the time until the state is reached; the count of frames it took.
    static int FramesUntil(int state, float ms, int limit = 200)
    {
        int frames = 0;
        while (TheMapScene().SequenceState < state && frames < limit)
        {
            Frame(ms);
            ++frames;
        }
        return frames;
    }

    EndedField* field = nullptr;
    std::pair<int32_t, int32_t> savedRate;
    std::pair<int32_t, int32_t> savedRules;
};

TEST_F(MapSequenceStatesTest, TheStatesRunOnWholeFramesWithoutCarryingTimeOver)
{
    struct Case
    {
        float frameMs;
        // Frames until state 6, each state lasting at least its timer.
        int framesToStartState;
    };
    // 100 + 100 + 750 + 300 + 100 ms; state 1 passes in the frame state 0 ends.
    const Case cases[] = {
        {50.0f, 2 + 2 + 15 + 6 + 2},
        // 70 ms frames overshoot every timer; the rest of a frame is dropped, not carried.
        {70.0f, 2 + 2 + 11 + 5 + 2},
        {100.0f, 1 + 1 + 8 + 3 + 1},
    };
    for (const Case& c : cases)
    {
        TheMapScene().Enter();
        EXPECT_EQ(FramesUntil(6, c.frameMs), c.framesToStartState) << c.frameMs;
        EXPECT_EQ(TheMapScene().SequenceTimer, 100.0f) << "a full timer in state 6";
        Frame(c.frameMs);
        Frame(c.frameMs);
        EXPECT_EQ(TheMapScene().SequenceState, 7) << c.frameMs;
        TheMapScene().Leave(false);
    }
}

TEST_F(MapSequenceStatesTest, AFrameThatEndsStateZeroAlsoLeavesStateOneWithoutAReveal)
{
    MapScene& map = TheMapScene();
    map.Enter();
    Frame(70.0f);
    EXPECT_EQ(map.SequenceState, 0);
    EXPECT_FLOAT_EQ(map.SequenceTimer, 30.0f);
    Frame(70.0f);
    EXPECT_EQ(map.SequenceState, 2) << "state 1 passes at once";
    EXPECT_EQ(map.SequenceTimer, 100.0f) << "the 40 ms past 0 are not carried";
    EXPECT_TRUE(map.PlayerAvatar.Started) << "state 2 starts the figures";
}

// The full-screen switch leaves the map and empties the skeleton cache; the map shown again can be
// left before state 2 gives its figure a new skeleton (a second switch at once). A figure that
// kept its skeleton would be stopped then in the freed cache.
TEST_F(MapSequenceStatesTest, TheFigureLetsItsSkeletonGoWhenTheMapLeaves)
{
    MapScene& map = TheMapScene();
    map.Enter();
    FramesUntil(2, 50.0f);
    ASSERT_NE(map.PlayerAvatar.Animation, nullptr);
    map.Leave(false);
    EXPECT_EQ(map.PlayerAvatar.Animation, nullptr);
    EXPECT_FALSE(map.PlayerAvatar.Started);

    MainLoop::EmptySkeletonCache();
    Engine::AnimationCache::CreateAll(1.0f, {"alchemy_decals", "stage1_decals", "stage2_decals"},
                                      {}, 1.0f, 1.0f);
    map.Enter();
    ASSERT_EQ(map.SequenceState, 0);
    map.Leave(false);
    EXPECT_EQ(map.PlayerAvatar.Animation, nullptr);
}

TEST_F(MapSequenceStatesTest, StateOneWaitsForTheRevealAndStateSevenStays)
{
    MapLevelIcons::Records = {{LevelId{1, 0}, LevelId{2, 0}, 200.0f, 500.0f, 1.0f}};
    MapScene& map = TheMapScene();
    map.PlayerAvatar.From = {1, 0};
    map.PlayerAvatar.To = {2, 0};
    map.Enter();
    Frame(50.0f);
    Frame(50.0f);
    EXPECT_EQ(map.SequenceState, 1) << "the reveal's start delay runs";
    EXPECT_LT(map.SequenceTimer, 0.0f);
    EXPECT_EQ(FramesUntil(2, 50.0f), 2) << "left in the frame the only icon shows";

    FramesUntil(7, 50.0f);
    const float timer = map.SequenceTimer;
    Frame(50.0f);
    EXPECT_EQ(map.SequenceState, 7);
    EXPECT_EQ(map.SequenceTimer, timer - 50.0f) << "a negative timer only counts down";
    map.AdvanceSequence();
    EXPECT_EQ(map.SequenceState, 7) << "nothing follows state 7";
}

TEST_F(MapSequenceStatesTest, ADecorationWaitLengthensStateZeroAndShowKeepsTheState)
{
    MapScene& map = TheMapScene();
    map.DecorationWait = 2500.0f;
    map.Enter();
    EXPECT_EQ(map.SequenceTimer, 2500.0f);
    EXPECT_EQ(FramesUntil(1, 50.0f), 50);

    FramesUntil(3, 50.0f);
    const float timer = map.SequenceTimer;
    map.Show();
    EXPECT_EQ(map.SequenceState, 3) << "back from a dialog the sequence goes on";
    EXPECT_EQ(map.SequenceTimer, timer);
}

TEST_F(MapSequenceStatesTest, TheRatePromptOpensOnlyAfterAWinWhileNothingPlays)
{
    struct Case
    {
        const char* name;
        bool won;
        int32_t rateCount;
        int32_t surveyCount;
        float zoomTime;
        float decorationWait;
        bool allowed;
        bool opens;
        bool survey;
    };
    const Case cases[] = {
        {"the counters at -1 after a settings read", true, -1, -1, 0, 0, true, false, false},
        {"rating due", true, 5, -1, 0, 0, true, true, false},
        {"the survey comes first", true, 5, 5, 0, 0, true, true, true},
        {"a lost level", false, 5, 5, 0, 0, true, false, false},
        {"while zooming", true, 5, -1, 300, 0, true, false, false},
        {"while decorations play", true, 5, -1, 0, 300, true, false, false},
        {"the rating switch off", true, 5, -1, 0, 0, false, false, false},
    };
    GameplaySettings::RateGameFrequency = 3;
    GameplaySettings::SurveyGameFrequency = 3;
    GameplaySettings::RateGameStartLevel = {1, 0};
    GameplaySettings::SurveyGameStartLevel = {1, 0};
    CurrentLevelId = {2, 0};
    MapScene& map = TheMapScene();
    for (const Case& c : cases)
    {
        field->won = c.won;
        Settings::RateCount = c.rateCount;
        Settings::SurveyCount = c.surveyCount;
        CrossPromo::RatePromptAllowed = c.allowed;
        TheRateGameScene().SurveyMode = !c.survey;
        map.ZoomTime = c.zoomTime;
        map.DecorationWait = c.decorationWait;
        map.SequenceState = 4;
        SceneManager::PendingScene = nullptr;
        map.AdvanceSequence();
        EXPECT_EQ(SceneManager::PendingScene == &TheRateGameScene(), c.opens) << c.name;
        if (c.opens)
        {
            EXPECT_EQ(TheRateGameScene().SurveyMode, c.survey) << c.name;
            EXPECT_EQ(TheRateGameScene().Parent, &map) << c.name;
        }
        // The state is not retried: the sequence goes on to the next one.
        EXPECT_EQ(map.SequenceState, 5) << c.name;
    }
    TheRateGameScene().Parent = nullptr;
    map.ZoomTime = 0.0f;
}

// The automatic start after a win also needs a walk of the figure: without it, winning the last
// level restarted it. A decoration drawn in another stage's frame keeps that stage visible
// (MapDecorationsTest.AStageIsDrawnWhileADecorationMovedIntoItShows), and one with a delay of 0
// fires in its first update
// (MapDecorationsTest.ADecorationWithoutDelaysStillPlaysInItsFirstUpdate).
TEST_F(MapSequenceStatesTest, TheNextLevelStartsByItselfOnlyAfterAWinThatSetIt)
{
    struct Case
    {
        const char* name;
        LevelId played;
        bool won;
        // The current level when the map is entered: the next level after the level end's
        // next button, the level played otherwise.
        LevelId current;
        LevelId from;
        LevelId to;
        BaseScene* opens;
    };
    BaseScene* const boosters = &TheSelectBoosterScene();
    const Case cases[] = {
        {"level 1 won comes straight back", {1, 0}, true, {1, 0}, {1, 0}, {2, 0}, boosters},
        {"an alchemy level won", {2, 1}, true, {2, 1}, {2, 1}, {3, 0}, boosters},
        {"next on the level end", {2, 0}, true, {3, 0}, {2, 0}, {3, 0}, boosters},
        {"close on the level end", {2, 0}, true, {2, 0}, {2, 0}, {3, 0}, nullptr},
        {"a loss", {2, 0}, false, {2, 0}, {2, 0}, {2, 0}, nullptr},
        {"a loss on level 1", {1, 0}, false, {1, 0}, {1, 0}, {1, 0}, nullptr},
        // The walk of a replay behind the user's level becomes a stand at it.
        {"a replay of a passed level", {1, 0}, true, {1, 0}, {4, 0}, {4, 0}, nullptr},
        {"a level not listed", {3, 0}, true, {4, 0}, {3, 0}, {4, 0}, nullptr},
    };
    GameplaySettings::MapAutoOpenNextLevel = {{1, 0}, {2, 0}, {2, 1}, {4, 0}};
    MapScene& map = TheMapScene();
    for (const Case& c : cases)
    {
        field->won = c.won;
        CurrentLevelId = c.current;
        map.PlayerAvatar.From = c.from;
        map.PlayerAvatar.To = c.to;
        SceneManager::PendingScene = nullptr;
        map.Enter();
        FramesUntil(7, 50.0f);
        EXPECT_EQ(SceneManager::PendingScene, c.opens) << c.name;
        if (c.opens != nullptr)
        {
            EXPECT_EQ(CurrentLevelId, c.to) << c.name << ": the walk's target starts";
            EXPECT_FALSE(map.AutoOpen) << c.name;
        }
        map.Leave(false);
    }
}

} // namespace
