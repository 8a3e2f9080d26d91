// The alchemy field's states on a scripted frame clock with fixture skeletons of known lengths:
// the road from the intro to the player's turn, the touches that cut states short, the restart,
// fast-forward, the queries, the level limit, and the feeding of a task's start elements.

#include "game/play/AlchemyField.h"
#include "Common_Source/Engine/Animation/AnimationTestSupport.h"
#include "Engine/Desc/DescNode.h"
#include "Engine/Effects/FXManager.h"
#include "Engine/Platform/FrameTime.h"
#include "Engine/Platform/Random.h"
#include "Engine/Sound/SoundHost.h"
#include "game/board/LevelDesc.h"
#include "game/play/AlchemyData.h"
#include "game/play/AlchemyElement.h"
#include "game/play/AlchemyLevel.h"
#include "game/play/FlightSkeletonsTestSupport.h"
#include "game/play/GameFXHost.h"
#include "game/play/ReactionFX.h"
#include "game/play/Tutorials.h"
#include "game/profile/Statistics.h"
#include "game/shell/CellSize.h"
#include "support/RecordingSoundImpl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace
{

using FlightTesting::SkeletonJson;

constexpr Engine::Point kCentre{512.0f, 384.0f};
constexpr float kSpotSize = 140.0f;
constexpr float kRing = 250.0f;
// The task intro's start rect is this wide at the field centre.
constexpr float kStartRectWidth = 40.0f;

enum Element : int32_t
{
    Fire = 1,
    Water = 2,
    Earth = 3,
    Air = 4,
    Steam = 5,
    Mud = 6,
};

Engine::Point CentreOf(const Engine::Rect& r)
{
    return {(r.x0 + r.x1) * 0.5f, (r.y0 + r.y1) * 0.5f};
}

Engine::Rect Around(Engine::Point c, float size)
{
    return {c.x - size / 2, c.y - size / 2, c.x + size / 2, c.y + size / 2};
}

// Eight spots on a ring around the centre, top first and anticlockwise on the screen, as the
// shipped layout has them.
std::vector<Engine::Rect> RingSpots(size_t n = 8)
{
    std::vector<Engine::Rect> spots;
    for (size_t i = 0; i < n; ++i)
    {
        const float a = (-90.0f - 360.0f / static_cast<float>(n) * static_cast<float>(i)) *
                        3.14159265f / 180.0f;
        spots.push_back(
            Around({kCentre.x + kRing * std::cos(a), kCentre.y + kRing * std::sin(a)}, kSpotSize));
    }
    return spots;
}

class AlchemyFieldTest : public Engine::Testing::AnimationTest
{
protected:
    void SetUp() override
    {
        AnimationTest::SetUp();
        RecordingSoundImpl::Install(sounds);
        const std::vector<std::pair<std::string, std::string>> skeletons = {
            {"character_water",
             SkeletonJson({{"rect_start_reaction", "still", 0, 0, kStartRectWidth, 40}},
                          {{"start_level_alchemy1", 1.0f}, {"start_level_alchemy2", 0.6f}})},
            {"character_fire",
             SkeletonJson(
                 {{"a", "part", 0, 0, 20, 20}},
                 {{"levelgoal1", 0.5f}, {"levelgoal2", 0.5f}, {"fail_level_alchemy", 1.5f}})},
            {"alchemy_elements",
             SkeletonJson({{"a", "part", 0, 0, 20, 20}},
                          {{"idle", 1.0f}, {"scale_down", 0.3f}, {"element_create", 0.5f}})},
        };
        std::vector<std::string> names;
        for (const auto& [name, json] : skeletons)
        {
            PutSkeleton(name, json);
            names.push_back(name);
        }
        Engine::FileSystem::Init();
        Engine::AnimationCache::CreateAll(
            1.0f, names, std::vector<std::string>(names.size(), "test"), 1.0f, 1.0f);
        savedFrame = Engine::FrameDeltaMs;
        savedCell = CellSize;
        CellSize = 100.0f;
        TheLevelDesc = LevelDesc();
        TheLevelDesc.Mode = LevelMode::Alchemy;
        TheLevelDesc.FullMoves = 2;
        Tutorials::Reset();
        AlchemyData::Clear();
        for (const char* name : {"fire", "water", "earth", "air", "steam", "mud"})
        {
            AlchemyData::AddElement(static_cast<int32_t>(AlchemyData::ElementCount()) + 1, name);
        }
        // Task 1 starts with fire and water, task 2 with steam, which comes as fire and water.
        level.Tasks.resize(2);
        level.Tasks[0].StartElements = {Fire, Water};
        level.Tasks[0].BaseElements = {{1, 0, 0, 0}, {0, 1, 0, 0}};
        level.Tasks[0].FinalElement = Steam;
        level.Tasks[1].StartElements = {Steam};
        level.Tasks[1].BaseElements = {{1, 1, 0, 0}};
        level.Tasks[1].FinalElement = Mud;
        AlchemyData::CurrentLevel = &level;
        field.SetCenter(kCentre);
        field.Spots = RingSpots();
        field.CentreArea = Around(kCentre, 160.0f);
        TheField = &field;
        Engine::GameSrand(11);
    }

    void TearDown() override
    {
        Engine::FXManager::DeleteAll(TheFXHost.Active);
        Engine::FXManager::DeleteAll(TheFXHost.Delayed);
        TheField = nullptr;
        field.ClearPieces();
        AlchemyData::CurrentLevel = nullptr;
        AlchemyData::Clear();
        Tutorials::Reset();
        TheLevelDesc = LevelDesc();
        CellSize = savedCell;
        Engine::FrameDeltaMs = savedFrame;
        RecordingSoundImpl::Remove();
        AnimationTest::TearDown();
    }

    void Frame(float ms)
    {
        Engine::FrameDeltaMs = ms;
        Engine::AnimationCache::UpdateAll();
        TheFXHost.Update();
        SoundHost::Update(ms);
        field.Update();
    }

    // Frames of 10 ms until the state changes or the time runs out; the time taken.
    float RunUntilStateChanges(float limit = 10000.0f)
    {
        const int32_t from = field.State;
        float elapsed = 0.0f;
        while (field.State == from && elapsed < limit)
        {
            Frame(10.0f);
            elapsed += 10.0f;
        }
        return elapsed;
    }

    bool Played(const std::string& sound) const
    {
        for (const std::string& name : sounds.playedNames)
        {
            if (name == sound)
            {
                return true;
            }
        }
        return false;
    }

    std::vector<std::unique_ptr<AlchemyElement>>& Pieces() { return *field.CurrentPieces(); }

    // The spot whose rect holds the piece's centre; -1 for none.
    int32_t SpotOf(const AlchemyElement& piece) const
    {
        const Engine::Point c = CentreOf(piece.Rect);
        for (size_t j = 0; j < field.Spots.size(); ++j)
        {
            const Engine::Rect& s = field.Spots[j];
            if (c.x >= s.x0 && c.x <= s.x1 && c.y >= s.y0 && c.y <= s.y1)
            {
                return static_cast<int32_t>(j);
            }
        }
        return -1;
    }

    void StartAtTaskIntro()
    {
        field.LoadLevel();
        field.StartLevel();
        RunUntilStateChanges();
        field.OnTouchDown(0, 0);
        ASSERT_EQ(field.State, AlchemyField::TaskIntro);
    }

    RecordingSoundImpl::Log sounds;
    AlchemyLevel level;
    AlchemyField field;
    float savedFrame = 0.0f;
    float savedCell = 0.0f;
};

TEST_F(AlchemyFieldTest, ConstructionWaitsWithoutATimeoutAndNoAction)
{
    const AlchemyField fresh;
    EXPECT_EQ(fresh.State, AlchemyField::Waiting);
    EXPECT_FLOAT_EQ(fresh.StateTimer, -1.0f);
    EXPECT_EQ(fresh.SelectedAction, AlchemyField::kNoAction);
    EXPECT_EQ(fresh.CurrentTask, -1);
    EXPECT_FLOAT_EQ(fresh.FeedTimer, -1.0f);
    EXPECT_FLOAT_EQ(fresh.TimerPeriod, 200.0f);
    EXPECT_FLOAT_EQ(fresh.FastForwardFactor, 5.0f);
}

TEST_F(AlchemyFieldTest, TheLevelRunsFromItsIntroThroughTheGoalAndTaskIntroToThePlayersTurn)
{
    field.LoadLevel();
    ASSERT_EQ(field.Tasks.size(), 2u);
    EXPECT_EQ(field.CurrentTask, 0);
    field.StartLevel();
    struct Step
    {
        int32_t state;
        float after;
        float timer;
    };
    // The goal lasts the fire character's two animations; the task intro its first animation,
    // then the longer of 800 ms and its second one, and 50 ms; state 3 passes inside one call.
    const Step road[] = {
        {AlchemyField::LevelGoal, 700.0f, 1000.0f},
        {AlchemyField::TaskIntro, 1000.0f, 800.0f + 1000.0f + 50.0f},
        {AlchemyField::ShowPieces, 1850.0f, 300.0f},
        {AlchemyField::Waiting, 300.0f, -1.0f},
    };
    EXPECT_EQ(field.State, AlchemyField::Intro);
    EXPECT_FLOAT_EQ(field.StateTimer, 700.0f);
    for (const Step& step : road)
    {
        SCOPED_TRACE(step.state);
        EXPECT_FLOAT_EQ(RunUntilStateChanges(), step.after);
        EXPECT_EQ(field.State, step.state);
        EXPECT_NEAR(field.StateTimer, step.timer, 0.01f);
        if (step.state == AlchemyField::TaskIntro)
        {
            EXPECT_FLOAT_EQ(field.FeedTimer, 990.0f)
                << "the first animation's length, less the frame";
            EXPECT_NEAR(field.StartReactionRect.x1 - field.StartReactionRect.x0, kStartRectWidth,
                        0.01f);
            EXPECT_NEAR(CentreOf(field.StartReactionRect).x, kCentre.x, 0.01f);
        }
    }
    EXPECT_TRUE(Played("m3_level_goal_fly.ogg"));
    EXPECT_TRUE(Played("alch_level_start2.ogg"));
    // Both start elements stand on two spots, opposite each other, no longer flying.
    ASSERT_EQ(Pieces().size(), 2u);
    const int32_t first = SpotOf(*Pieces()[0]);
    ASSERT_GE(first, 0);
    EXPECT_EQ(SpotOf(*Pieces()[1]), (first + 3) % 8);
    for (const auto& piece : Pieces())
    {
        EXPECT_FALSE(piece->Flies());
        EXPECT_EQ(piece->Count, 1);
        EXPECT_FLOAT_EQ(piece->Scale, 1.0f);
    }
    // Open-ended: the progress grows by 1/3000 per ms.
    for (int i = 0; i < 150; ++i)
    {
        Frame(10.0f);
    }
    EXPECT_EQ(field.State, AlchemyField::Waiting);
    EXPECT_NEAR(field.GetStateProgress(), 0.5f, 0.01f);
}

TEST_F(AlchemyFieldTest, EveryStartElementIsFedInTheFrameTheFeedTimerRunsOut)
{
    StartAtTaskIntro();
    EXPECT_TRUE(Pieces().empty());
    for (int i = 0; i < 100; ++i)
    {
        Frame(10.0f);
    }
    EXPECT_TRUE(Pieces().empty()) << "the timer is at 0, not yet below";
    Frame(10.0f);
    ASSERT_EQ(Pieces().size(), 2u);
    EXPECT_EQ(field.FeedStep, 3) << "two fed, the third step found nothing";
    for (const auto& piece : Pieces())
    {
        EXPECT_TRUE(piece->Flies());
        EXPECT_FLOAT_EQ(piece->Flight.EndTime, 0.95f);
        EXPECT_NEAR(piece->StartScale, kStartRectWidth / kSpotSize, 0.001f);
        EXPECT_FLOAT_EQ(piece->Rect.x1 - piece->Rect.x0, kSpotSize) << "the size of spot 0";
        EXPECT_NEAR(piece->Flight.InputPoints.front().x, kCentre.x, 0.01f);
    }
    EXPECT_EQ(Pieces()[0]->Element->Id, Fire);
    EXPECT_EQ(Pieces()[1]->Element->Id, Water);
}

TEST_F(AlchemyFieldTest, APressInTheTaskIntroLandsEveryFlightAtOnce)
{
    // The second task: steam comes as a fire and a water flight into one spot.
    StartAtTaskIntro();
    field.CurrentTask = 1;
    for (int i = 0; i < 101; ++i)
    {
        Frame(10.0f);
    }
    EXPECT_TRUE(Pieces().empty()) << "a compound element waits for its first flight";
    ASSERT_EQ(field.PendingSpots.size(), 1u);
    const int32_t spot = field.PendingSpots[0];
    std::vector<int32_t> carried;
    for (const auto& fx : TheFXHost.Active)
    {
        if (const auto* flight = dynamic_cast<const ReactionFX*>(fx.get()))
        {
            carried.push_back(flight->ElementId);
        }
    }
    EXPECT_EQ(carried, (std::vector<int32_t>{Steam, 0})) << "only the first carries the element";

    field.OnTouchDown(10, 10);
    EXPECT_EQ(field.State, AlchemyField::TaskIntro);
    ASSERT_EQ(Pieces().size(), 1u);
    EXPECT_EQ(Pieces()[0]->Element->Id, Steam);
    EXPECT_EQ(SpotOf(*Pieces()[0]), spot);
    EXPECT_TRUE(field.PendingSpots.empty());
}

TEST_F(AlchemyFieldTest, APressInTheTaskIntroSnapsFedPiecesToTheirSpots)
{
    StartAtTaskIntro();
    for (int i = 0; i < 102; ++i)
    {
        Frame(10.0f);
    }
    ASSERT_EQ(Pieces().size(), 2u);
    const Engine::Point target = Pieces()[1]->Flight.InputPoints.back();
    field.OnTouchDown(10, 10);
    EXPECT_FALSE(Pieces()[1]->Flies());
    EXPECT_NEAR(CentreOf(Pieces()[1]->Rect).x, target.x, 0.5f);
    EXPECT_NEAR(CentreOf(Pieces()[1]->Rect).y, target.y, 0.5f);
    EXPECT_FLOAT_EQ(Pieces()[1]->Scale, 1.0f);
}

TEST_F(AlchemyFieldTest, APressEndsTheGoalAndTheTaskIntroStartsInTheSameCall)
{
    field.LoadLevel();
    field.StartLevel();
    field.OnTouchDown(5, 5);
    EXPECT_EQ(field.State, AlchemyField::Intro) << "the intro does not end on a press";
    RunUntilStateChanges();
    ASSERT_EQ(field.State, AlchemyField::LevelGoal);
    field.OnTouchDown(5, 5);
    EXPECT_EQ(field.State, AlchemyField::TaskIntro);
    EXPECT_FLOAT_EQ(field.StateTimer, 1850.0f);
}

TEST_F(AlchemyFieldTest, ARestartRebuildsTheLevelAndShowsTheGoalWithoutTheIntroWait)
{
    StartAtTaskIntro();
    for (int i = 0; i < 102; ++i)
    {
        Frame(10.0f);
    }
    ASSERT_FALSE(Pieces().empty());
    // No pair can react: settling leads to the restart.
    field.SetState(AlchemyField::Settle);
    EXPECT_FLOAT_EQ(RunUntilStateChanges(), 700.0f);
    ASSERT_EQ(field.State, AlchemyField::Restart);
    EXPECT_FLOAT_EQ(field.StateTimer, 1500.0f) << "the failure character's length";
    EXPECT_EQ(TheLevelDesc.StatRecord.LevelEndReason, SessionRecord::EndNoPossibleMoves);
    EXPECT_TRUE(Played("alch_level_failed.ogg"));
    field.FirstReaction = false;
    EXPECT_FLOAT_EQ(RunUntilStateChanges(), 1500.0f);
    EXPECT_EQ(field.State, AlchemyField::LevelGoal) << "state 0 entered and left in one call";
    EXPECT_TRUE(Pieces().empty());
    EXPECT_EQ(field.CurrentTask, 0);
    EXPECT_TRUE(field.FirstReaction) << "the intro's entry ran";
    EXPECT_EQ(TheLevelDesc.StatRecord.LevelEndReason, SessionRecord::EndNone);
}

TEST_F(AlchemyFieldTest, FastForwardRunsFiveTimesAsFastUntilAStateThatStopsIt)
{
    field.LoadLevel();
    field.StartLevel();
    RunUntilStateChanges();
    ASSERT_EQ(field.State, AlchemyField::LevelGoal);
    field.FastForward = true;
    EXPECT_FLOAT_EQ(RunUntilStateChanges(), 200.0f);
    EXPECT_EQ(field.State, AlchemyField::TaskIntro);
    EXPECT_TRUE(field.FastForward);
    EXPECT_FLOAT_EQ(RunUntilStateChanges(), 370.0f);
    EXPECT_FLOAT_EQ(RunUntilStateChanges(), 60.0f) << "300 ms in 60";
    EXPECT_EQ(field.State, AlchemyField::Waiting);
    EXPECT_FALSE(field.FastForward);

    for (int32_t state = 0; state < AlchemyField::StateCount; ++state)
    {
        field.LoadLevel();
        field.FastForward = true;
        field.SetState(state);
        const bool stops = state == AlchemyField::Intro || state == AlchemyField::Waiting ||
                           state == AlchemyField::NewElementPopup || state == AlchemyField::Restart;
        EXPECT_EQ(field.FastForward, !stops) << state;
        Engine::FXManager::DeleteAll(TheFXHost.Active);
    }
}

TEST_F(AlchemyFieldTest, TheQueriesFollowTheState)
{
    struct Row
    {
        int32_t state;
        bool intro, goal, win, lose, pause, tasksShown, menu, action;
    };
    using F = AlchemyField;
    const Row rows[] = {
        {F::Intro, true, false, false, false, true, false, true, false},
        {F::Waiting, false, false, false, false, true, true, true, true},
        {F::LevelGoal, false, true, false, false, true, false, false, false},
        {F::GoalLeft, false, false, false, false, true, false, true, false},
        {F::TaskIntro, false, false, false, false, true, true, true, false},
        {F::TaskCompletePopup, false, false, false, false, true, true, true, false},
        {F::WinSequence, false, false, false, false, true, false, false, false},
        {F::LevelEndEffect, false, false, false, false, true, false, false, false},
        {F::Won, false, false, true, false, false, false, false, false},
        {F::Restart, false, false, false, true, true, true, false, false},
        {F::Unused, false, false, false, false, false, true, false, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.state);
        field.State = row.state;
        EXPECT_EQ(field.IsIntroState(), row.intro);
        EXPECT_EQ(field.IsGoalState(), row.goal);
        EXPECT_EQ(field.IsWinState(), row.win);
        EXPECT_EQ(field.IsLoseState(), row.lose);
        EXPECT_EQ(field.CanPause(), row.pause);
        EXPECT_EQ(field.AreTasksShown(), row.tasksShown);
        EXPECT_EQ(field.CanOpenMenu(), row.menu);
        EXPECT_EQ(field.CanApplyBooster(), row.action);
    }
    field.State = AlchemyField::TaskIntro;
    field.StateTimer = 925.0f;
    EXPECT_FLOAT_EQ(field.GetStateProgress(), 925.0f / 800.0f) << "against the table's duration";
    EXPECT_FLOAT_EQ(field.GetChipScale(), 15.0f);
    field.SetBooster(9);
    EXPECT_EQ(field.GetBooster(), 9);
}

TEST_F(AlchemyFieldTest, TheTaskGoalsCountTheTasksDone)
{
    field.LoadLevel();
    std::vector<int32_t> finals;
    int32_t done = -1;
    field.GetTaskGoals(finals, done);
    EXPECT_EQ(finals, (std::vector<int32_t>{Steam, Mud}));
    EXPECT_EQ(done, 0);
    field.Tasks[0].Done = true;
    field.CurrentTask = 1;
    finals.clear();
    field.GetTaskGoals(finals, done);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(field.AllTasksDone());
    field.Tasks[1].Done = true;
    finals.clear();
    field.GetTaskGoals(finals, done);
    EXPECT_EQ(done, 2);
    EXPECT_TRUE(field.AllTasksDone());
}

TEST_F(AlchemyFieldTest, OnlyTheFirstFourTasksArePlayed)
{
    level.Tasks.resize(6);
    field.LoadLevel();
    EXPECT_EQ(field.Tasks.size(), 4u);
    std::vector<int32_t> finals;
    int32_t done = 0;
    field.GetTaskGoals(finals, done);
    EXPECT_EQ(finals.size(), 4u);
}

TEST_F(AlchemyFieldTest, ARunOutLimitEndsOnlyALevelWhoseTasksAreDone)
{
    field.LoadLevel();
    field.SetState(AlchemyField::Waiting);
    TheLevelDesc.MovesUsed = 2;
    Frame(10.0f);
    EXPECT_EQ(field.State, AlchemyField::Waiting) << "unfinished tasks: the limit does nothing";
    for (AlchemyField::Task& task : field.Tasks)
    {
        task.Done = true;
    }
    Frame(10.0f);
    EXPECT_EQ(field.State, AlchemyField::WinSequence);
    EXPECT_FLOAT_EQ(field.StateTimer, 1000.0f);
    EXPECT_TRUE(Played("alch_level_complete1.ogg"));
}

TEST_F(AlchemyFieldTest, TheWonLevelRecordsItsScoreAfterSettingIt)
{
    field.LoadLevel();
    for (AlchemyField::Task& task : field.Tasks)
    {
        task.Done = true;
    }
    TheStatistics().ScorePerLevel = 0;
    field.SetState(AlchemyField::WinSequence);
    EXPECT_EQ(TheStatistics().ScorePerLevel, 0);
    RunUntilStateChanges();
    ASSERT_EQ(field.State, AlchemyField::LevelEndEffect);
    RunUntilStateChanges();
    ASSERT_EQ(field.State, AlchemyField::Won);
    EXPECT_EQ(TheLevelDesc.Score, 100);
    EXPECT_EQ(TheLevelDesc.MovesUsed, 1);
    EXPECT_EQ(TheStatistics().ScorePerLevel, 100);
    EXPECT_FALSE(field.CanPause());
}

TEST_F(AlchemyFieldTest, TheTaskCompletePopupClosesOnAPressAndTheNextTaskBegins)
{
    field.LoadLevel();
    field.SetState(AlchemyField::TaskCompletePopup);
    EXPECT_FLOAT_EQ(field.PopupTimer, 200.0f);
    Frame(10.0f);
    EXPECT_EQ(field.State, AlchemyField::TaskCompletePopup) << "open-ended";
    field.OnTouchDown(1, 1);
    EXPECT_EQ(field.State, AlchemyField::TaskCompleteClosing);
    field.Tasks[0].Done = true;
    RunUntilStateChanges();
    EXPECT_EQ(field.State, AlchemyField::TaskToGoal);
    EXPECT_TRUE(Played("m3_level_complete1.ogg"));
    RunUntilStateChanges();
    RunUntilStateChanges();
    EXPECT_EQ(field.State, AlchemyField::TaskIntro);
    EXPECT_EQ(field.CurrentTask, 1);
}

TEST_F(AlchemyFieldTest, ASidewaysDragUnderFourPixelsUpOrDownDoesNotMoveThePiece)
{
    field.LoadLevel();
    auto piece = std::make_unique<AlchemyElement>(AlchemyData::FindElement(Fire));
    AlchemyElement& dragged = *piece;
    Pieces().push_back(std::move(piece));
    field.Dragged = &dragged;
    field.LastTouch = {100, 100};
    dragged.DragPoint = {100, 100};
    field.OnTouchMove(160, 103);
    EXPECT_FLOAT_EQ(dragged.DragPoint.x, 100.0f) << "only the vertical distance counts";
    field.OnTouchMove(160, 104);
    EXPECT_FLOAT_EQ(dragged.DragPoint.x, 160.0f);
    EXPECT_FLOAT_EQ(field.LastTouch.y, 104.0f);
    field.OnTouchUp(160, 104);
    EXPECT_EQ(field.Dragged, nullptr);
    EXPECT_FALSE(dragged.Dragging);
}

TEST_F(AlchemyFieldTest, AnAlchemyTutorialStepPutsItsElementsFirstFlightOnItsSpot)
{
    Tutorials::Parse(Engine::DescNode("Tutorial1={ alchemy, water, 3 }\n"));
    Tutorials::Start({2, 1});
    ASSERT_EQ(Tutorials::FindAlchemyStepIndex(Water), 2);
    field.LoadLevel();
    field.CurrentTask = 0;
    field.FeedStep = 1;
    EXPECT_TRUE(field.FeedBaseElements());
    ASSERT_EQ(Pieces().size(), 1u);
    EXPECT_EQ(field.ChosenSpot, 2);
    const Engine::Point end = Pieces()[0]->Flight.InputPoints.back();
    EXPECT_EQ(end.x, CentreOf(field.Spots[2]).x);
    EXPECT_EQ(end.y, CentreOf(field.Spots[2]).y);
}

// ---- Choosing spots ----

struct SpotCase
{
    const char* name;
    // Spots the pieces stand on, -1 for the centre area.
    std::vector<int32_t> pieces;
    std::vector<int32_t> pending;
    int32_t expected;
};

TEST_F(AlchemyFieldTest, ASpotIsChosenOppositeOrWhereThePiecesSpreadMost)
{
    const SpotCase cases[] = {
        {"the second opposite the first", {0}, {}, 3},
        {"opposite wraps round", {5}, {}, 0},
        {"opposite a pending flight", {}, {2}, 5},
        {"a second piece in the centre does not count", {2, -1}, {}, 5},
        {"a third across the pair, ties keep the earlier", {0, 4}, {}, 2},
        {"a pending flight counts", {0}, {4}, 2},
        {"the spread widens", {0, 2, 4}, {}, 6},
        {"a spot taken twice", {0, 0}, {}, 1},
        {"every spot taken", {0, 1, 2, 3, 4, 5, 6, 7}, {}, 0},
        {"the fewest pieces", {0, 1, 2, 3, 4, 5, 6, 7}, {0}, 1},
    };
    for (const SpotCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        field.LoadLevel();
        for (const int32_t spot : c.pieces)
        {
            auto piece = std::make_unique<AlchemyElement>(AlchemyData::FindElement(Fire));
            piece->Rect = spot >= 0 ? field.Spots[static_cast<size_t>(spot)] : field.CentreArea;
            Pieces().push_back(std::move(piece));
        }
        field.PendingSpots = c.pending;
        field.ChooseSpot();
        EXPECT_EQ(field.ChosenSpot, c.expected);
    }
}

TEST_F(AlchemyFieldTest, TheFirstSpotIsDrawnFromTheGamesGenerator)
{
    field.LoadLevel();
    std::vector<int32_t> chosen;
    for (const uint32_t seed : {3u, 3u, 4u})
    {
        Engine::GameSrand(seed);
        field.ChooseSpot();
        chosen.push_back(field.ChosenSpot);
        EXPECT_GE(field.ChosenSpot, 0);
        EXPECT_LT(field.ChosenSpot, 8);
    }
    EXPECT_EQ(chosen[0], chosen[1]) << "the same seed, the same spot";
    Engine::GameSrand(3);
    EXPECT_EQ(chosen[0], Engine::GameRand() % 8);
}

TEST_F(AlchemyFieldTest, WithoutSpotsPiecesStandInTheCentreArea)
{
    field.Spots.clear();
    field.LoadLevel();
    field.ChooseSpot();
    EXPECT_EQ(field.ChosenSpot, -1);
    EXPECT_EQ(field.FindBestSpot(), -1);
    EXPECT_EQ(field.SpotCentre(field.ChosenSpot).x, kCentre.x);
    field.FeedStep = 0;
    EXPECT_TRUE(field.FeedBaseElements());
    ASSERT_EQ(Pieces().size(), 1u);
    EXPECT_EQ(Pieces()[0]->Flight.InputPoints.back().x, kCentre.x);
    field.AddElementPiece(Steam, 5, 0);
    EXPECT_EQ(CentreOf(Pieces().back()->Rect).x, kCentre.x);
}

// ---- Flight paths ----

class AlchemyFlightPathTest : public AlchemyFieldTest
{
protected:
    void LoadPaths(const std::string& text) { AlchemyData::LoadText(text); }

    // How far the path's middle point lies off the straight line from its first to its last
    // point, positive to the left of the direction of travel on the screen.
    static float Bulge(const std::vector<Engine::Point>& path)
    {
        const Engine::Point a = path.front();
        const Engine::Point b = path.back();
        const Engine::Point m = path[path.size() / 2];
        const float length = std::hypot(b.x - a.x, b.y - a.y);
        return ((b.x - a.x) * (m.y - a.y) - (b.y - a.y) * (m.x - a.x)) / -length;
    }
};

TEST_F(AlchemyFlightPathTest, TheTemplateIsScaledAndTurnedOntoBothEnds)
{
    // 0: a bulge upwards; 1 flat; 3 and 4 bulging to either side.
    LoadPaths("Bezier1={ 0, 0, 50, -20, 100, 0 }\nBezier2={ 0, 0, 50, 0, 100, 0 }\n"
              "Bezier3={ 0, 0, 1, 1 }\nBezier4={ 0, 0, 50, -30, 100, 0 }\n"
              "Bezier5={ 0, 0, 50, 30, 100, 0 }\n");
    std::vector<Engine::Point> path;
    const Engine::Point from{400, 300};
    const Engine::Point to{400, 500};
    field.MakeFlightPath(from, to, AlchemyField::PlacePath, path);
    ASSERT_EQ(path.size(), 3u);
    EXPECT_NEAR(path[0].x, from.x, 0.01f);
    EXPECT_NEAR(path[0].y, from.y, 0.01f);
    EXPECT_NEAR(path[2].x, to.x, 0.01f);
    EXPECT_NEAR(path[2].y, to.y, 0.01f);
    // Turned a quarter: the bulge upwards of the template now points to the travel's left.
    EXPECT_NEAR(path[1].x, 440.0f, 0.01f);
    EXPECT_NEAR(path[1].y, 400.0f, 0.01f);

    struct Case
    {
        const char* name;
        Engine::Point from;
        Engine::Point to;
        float bulge;
    };
    // A pair closer than 2.4 spot widths takes the flat path; distant pairs the path of their
    // side of the field centre.
    const Case cases[] = {
        {"close", {450, 300}, {600, 300}, 0.0f},
        {"distant above the centre, rightwards", {262, 300}, {762, 300}, 150.0f},
        {"distant above the centre, leftwards", {762, 300}, {262, 300}, -150.0f},
        {"distant below the centre", {262, 500}, {762, 500}, -150.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        field.MakeFlightPath(c.from, c.to, AlchemyField::DistantPath, path);
        ASSERT_EQ(path.size(), 3u);
        EXPECT_NEAR(Bulge(path), c.bulge, 0.5f);
    }
}

TEST_F(AlchemyFlightPathTest, PointsButTheFirstAreKeptInsideTheFieldGrownByAQuarterSpot)
{
    LoadPaths("Bezier1={ 0, 0, 50, -400, 100, 0 }\n");
    std::vector<Engine::Point> path;
    // From outside the field, along its top edge.
    field.MakeFlightPath({300, 0}, {700, 100}, AlchemyField::PlacePath, path);
    ASSERT_EQ(path.size(), 3u);
    EXPECT_EQ(path[0].y, 0.0f) << "the first point stays";
    const float top = field.FieldRect.y0 - kSpotSize / 4;
    EXPECT_FLOAT_EQ(path[1].y, top);
    EXPECT_NEAR(path[2].y, 100.0f, 0.01f);
}

TEST_F(AlchemyFlightPathTest, AMissingOrDegenerateTemplateFliesStraight)
{
    LoadPaths("Bezier1={ 5, 5, 60, 90, 5, 5 }\n");
    for (const int32_t choice : {AlchemyField::PlacePath, AlchemyField::ClosePath})
    {
        SCOPED_TRACE(choice);
        std::vector<Engine::Point> path;
        field.MakeFlightPath({300, 300}, {500, 320}, choice, path);
        ASSERT_EQ(path.size(), 2u);
        EXPECT_EQ(path[0].x, 300.0f);
        EXPECT_EQ(path[1].x, 500.0f);
        EXPECT_EQ(path[1].y, 320.0f);
    }
}

} // namespace

namespace
{

// They all leave from the field centre, inside the centre area: a piece flying out from there
// is not one standing in it.
TEST_F(AlchemyFieldTest, FourStartElementsFedInOneFrameTakeFourSpots)
{
    field.StartReactionRect = Around(kCentre, kStartRectWidth);
    level.Tasks[0].StartElements = {Fire, Water, Earth, Air};
    level.Tasks[0].BaseElements = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    for (const uint32_t seed : {1u, 2u, 5u, 11u})
    {
        SCOPED_TRACE(seed);
        Engine::GameSrand(seed);
        field.LoadLevel();
        field.FeedStep = 0;
        while (field.FeedBaseElements())
        {
        }
        ASSERT_EQ(Pieces().size(), 4u);
        std::vector<int32_t> spots;
        for (const auto& piece : Pieces())
        {
            piece->SetFlightPosition(0.0f);
            spots.push_back(SpotOf(*piece));
        }
        EXPECT_EQ(std::set<int32_t>(spots.begin(), spots.end()).size(), 4u) << "one piece a spot";
        EXPECT_EQ(std::count(spots.begin(), spots.end(), -1), 0);
    }
}

} // namespace
