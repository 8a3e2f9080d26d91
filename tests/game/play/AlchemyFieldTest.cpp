// The alchemy field's states on a scripted frame clock with fixture skeletons of known lengths:
// the road from the intro to the player's turn, the touches that cut states short, the restart,
// fast-forward, the queries, the level limit, and the feeding of a task's start elements.

#include "game/play/AlchemyField.h"
#include "Common_Source/Engine/Animation/AnimationTestSupport.h"
#include "Engine/Desc/DescBlocks.h"
#include "Engine/Desc/DescNode.h"
#include "Engine/Effects/FXManager.h"
#include "Engine/Fonts/FontManager.h"
#include "Engine/Platform/FrameTime.h"
#include "Engine/Platform/Random.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Sound/SoundHost.h"
#include "Engine/Strings/StringTable.h"
#include "game/board/LevelDesc.h"
#include "game/play/AlchemyData.h"
#include "game/play/AlchemyElement.h"
#include "game/play/AlchemyLevel.h"
#include "game/play/AlchemyLog.h"
#include "game/play/FlightSkeletonsTestSupport.h"
#include "game/play/GameFX.h"
#include "game/play/GameFXHost.h"
#include "game/play/IntersceneFX.h"
#include "game/play/ReactionFX.h"
#include "game/play/Tutorial.h"
#include "game/play/Tutorials.h"
#include "game/profile/BoosterHost.h"
#include "game/profile/BoosterSlot.h"
#include "game/profile/Statistics.h"
#include "game/scenes/GameAnimations.h"
#include "game/scenes/GameTextures.h"
#include "game/values/CellSize.h"
#include "support/Fixtures.h"
#include "support/RecordingSoundImpl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using FlightTesting::SkeletonJson;

// The spots, the centre area and many expected positions are all worked out from this point, which
// SetUp also hands to SetCenter. Moving it breaks the tests that use literal coordinates, such as
// the flight cases at y 300 and 500, which count on lying above and below y 384.
constexpr Engine::Point kCentre{512.0f, 384.0f};
constexpr float kSpotSize = 140.0f;
// With eight spots, neighbours lie about 177 px apart on one axis at least, more than the 140 px
// of a spot, so no two spot rects overlap. The nearest ones start 107 px from the centre on both
// axes, clear of the centre area's 80. SpotOf relies on that to name a single spot.
constexpr float kRing = 250.0f;
// The task intro's start rect is this wide at the field centre.
constexpr float kStartRectWidth = 40.0f;

// The values must follow the order in which SetUp adds the element names, since each name gets the
// current count plus one as its id. Zero stays free, and the helpers use it for "no element" or
// empty ground. Reaction keys in the tests are the smaller id times 1000 plus the larger: fire and
// water give 1002, steam and earth 3005.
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

// The size is the full edge, not the half: 160 around (512, 384) gives the rect from (432, 304) to
// (592, 464).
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
        // The angle starts at -90 degrees and goes down from there. As y grows downwards on the
        // screen, spot 0 is at the top (512, 134), spot 2 at the left (262, 384), spot 4 at the
        // bottom (512, 634) and spot 6 at the right (762, 384). The spot indexes expected by the
        // tests depend on this direction.
        const float a = (-90.0f - 360.0f / static_cast<float>(n) * static_cast<float>(i)) *
                        3.14159265f / 180.0f;
        spots.push_back(
            Around({kCentre.x + kRing * std::cos(a), kCentre.y + kRing * std::sin(a)}, kSpotSize));
    }
    return spots;
}

// Each test gets a new field and level, but most of what the field works with is global: the level
// description, the tutorials, the alchemy data, the effects host, the cell size and the frame
// time. SetUp puts those into a known state and TearDown puts them back, so that tests do not
// depend on their order. SetUp does not load the level; a test calls LoadLevel itself, after
// changing the level or the spots if it wants to.
class AlchemyFieldTest : public Engine::Testing::AnimationTest
{
protected:
    void SetUp() override
    {
        AnimationTest::SetUp();
        RecordingSoundImpl::Install(sounds);
        // The lengths are in seconds and reappear as the milliseconds the tests expect. The two
        // goal animations make 500 + 500 = 1000, the failure one 1500. The task intro is 1000 for
        // its first animation, then 800 because the second one's 600 is shorter, then 50, so 1850
        // in all. Changing a length here means changing those numbers too.
        const std::vector<std::pair<std::string, std::string>> skeletons = {
            {"character_water",
             SkeletonJson({{"rect_start_reaction", "still", 0, 0, kStartRectWidth, 40}},
                          {{"start_level_alchemy1", 1.0f}, {"start_level_alchemy2", 0.6f}})},
            {"character_fire",
             SkeletonJson(
                 {{"a", "part", 0, 0, 20, 20}},
                 {{"levelgoal1", 0.5f}, {"levelgoal2", 0.5f}, {"fail_level_alchemy", 1.5f}})},
            {"alchemy_elements",
             SkeletonJson({{"a", "part", 0, 0, 20, 20},
                           {"rect_fullscreen_name", "still", 0, -60, 100, 20},
                           {"rect_cover_text", "still", 0, 100, 300, 60}},
                          {{"idle", 1.0f}, {"scale_down", 0.3f}, {"element_create", 0.5f}})},
        };
        // The cache is created from names, so they are gathered while the skeletons are put in
        // place, and each needs one entry in the second list as well.
        std::vector<std::string> names;
        for (const auto& [name, json] : skeletons)
        {
            PutSkeleton(name, json);
            names.push_back(name);
        }
        Engine::FileSystem::Init();
        Engine::AnimationCache::CreateAll(
            1.0f, names, std::vector<std::string>(names.size(), "test"), 1.0f, 1.0f);
        // Both globals are overwritten by the tests, the frame time on every call of Frame, so
        // their values are kept for TearDown.
        savedFrame = Engine::FrameDeltaMs;
        savedCell = CellSize;
        CellSize = 100.0f;
        TheLevelDesc = LevelDesc();
        TheLevelDesc.Mode = LevelMode::Alchemy;
        // Two moves are the limit that the move tests count against: the level's first reaction
        // uses one and leaves one, while two used moves end the level in the player's turn.
        TheLevelDesc.SetFullMoves(2);
        Tutorials::Reset();
        AlchemyData::Clear();
        for (const char* name : {"fire", "water", "earth", "air", "steam", "mud"})
        {
            // The data was cleared just before, so the count starts at 0 and the six names get the
            // ids 1 to 6, matching the Element enum.
            AlchemyData::AddElement(static_cast<int32_t>(AlchemyData::ElementCount()) + 1, name);
        }
        // Task 1 starts with fire and water, task 2 with steam, which comes as fire and water.
        level.Tasks.resize(2);
        // BaseElements has one row for each start element, and the row's columns count fire,
        // water, earth and air. Fire is {1, 0, 0, 0}, while steam in the second task is {1, 1, 0,
        // 0}, one fire and one water flight.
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
        // The spot of the first piece is drawn at random, so a fixed seed makes every run of a
        // test take the same spots. Tests that care about the draw seed it again themselves.
        Engine::GameSrand(11);
    }

    // Things are undone from the top down: effects and pieces go while the animations they show
    // are still cached, and the base class comes last. TheField and CurrentLevel point at members
    // of this fixture, which is destroyed after each test, so leaving them set would leave
    // dangling pointers for the next one.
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
        // The level goal registers its character; the cache frees it next.
        GameAnimations::Clear();
        AnimationTest::TearDown();
    }

    // One frame of the game in miniature. The time has to be written to the global first, since
    // all the updates but the sound's take no argument. The field is updated last, after the
    // animations and effects have moved on by the same frame.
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
        // The state is compared with the one at the time of the call, so a state entered and left
        // inside one update is not seen; the caller finds the state after it. The result is a
        // multiple of 10 ms. A state without a timeout uses up the limit and returns with the
        // state unchanged, so callers check the state as well as the time.
        const int32_t from = field.State;
        float elapsed = 0.0f;
        while (field.State == from && elapsed < limit)
        {
            Frame(10.0f);
            elapsed += 10.0f;
        }
        return elapsed;
    }

    // Searches everything logged since the log was last cleared, so it tells that a sound was
    // played but not when. A test that loops over cases has to clear the names first if an earlier
    // case may have played the same sound.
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

    // Pieces belong to a task, and this is the list of the current one: with CurrentTask at 1, a
    // piece pushed here lands in Tasks[1].Pieces. The pointer is dereferenced unchecked, so a
    // level has to be loaded first.
    std::vector<std::unique_ptr<AlchemyElement>>& Pieces() { return *field.CurrentPieces(); }

    // The spot whose rect holds the piece's centre; -1 for none.
    int32_t SpotOf(const AlchemyElement& piece) const
    {
        // The piece's present rect is asked, not the end of its flight, so a piece still in the
        // middle gives -1. Points on a spot's edge count as inside.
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

    // The shortest way to the task intro: the intro does not end on a press, so its 700 ms are run
    // through, and a press then ends the goal. No frame passes after that press, so the state
    // timer stands at its full 1850 ms and the feed timer at 1000.
    void StartAtTaskIntro()
    {
        field.LoadLevel();
        field.StartLevel();
        RunUntilStateChanges();
        field.OnTouchDown(0, 0);
        // A failed ASSERT leaves just this helper, not the test that called it; the caller goes on
        // and fails at its own checks.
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
    // A state timer of -1 marks a state that has no timeout: the field stays in it until a touch,
    // an action or the level's limit moves it on. Tests that write the state by hand set the timer
    // to -1 for the same reason.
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
    // The second value is how long the state before lasted, the third what the new state's timer
    // starts with. So each row's timer returns as the time of the next row: the goal starts with
    // 1000 and the task intro is reached 1000 ms later, the task intro starts with 1850 and the
    // show follows after 1850.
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
    // LoadLevel builds the tasks and makes the first one current, while the state machine starts
    // with StartLevel, which enters the intro with its 700 ms.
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
            // The frame that ends the goal also takes its 10 ms off the new feed timer, while the
            // state timer is still full. When a press starts the task intro instead, no frame is
            // involved and the feed timer keeps its 1000 ms.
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
    // The spot taken as opposite is three places on among the eight, counted round the ring: first
    // spot 2 gives 5, first spot 6 gives 9 % 8 = 1.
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

// A frame could step past a flight's end and leave the piece in the middle for good: leaving the
// task intro or the show lands every piece still in flight on its spot
// (AlchemyFieldTest.APressInTheTaskIntroLandsEveryFlightAtOnce).
TEST_F(AlchemyFieldTest, StartElementsLandOnTheirSpotsAtAnyFrameRate)
{
    // A long frame can carry the pieces' last flight step past the end of the show: they must
    // still land, not wait in the middle while the player's turn runs.
    for (const float frame : {10.0f, 66.0f, 70.0f, 100.0f})
    {
        SCOPED_TRACE(frame);
        field.ClearPieces();
        StartAtTaskIntro();
        // Stepped by hand, because RunUntilStateChanges works in 10 ms frames and would hide the
        // effect of a long one. Both states are covered, as flights begin in the first and end in
        // the second.
        while (field.State == AlchemyField::TaskIntro || field.State == AlchemyField::ShowPieces)
        {
            Frame(frame);
        }
        ASSERT_EQ(field.State, AlchemyField::Waiting);
        ASSERT_EQ(Pieces().size(), 2u);
        for (const auto& piece : Pieces())
        {
            EXPECT_FALSE(piece->Flies());
            EXPECT_GE(SpotOf(*piece), 0) << "on a spot";
            EXPECT_FLOAT_EQ(piece->Scale, 1.0f);
        }
    }
}

TEST_F(AlchemyFieldTest, EveryStartElementIsFedInTheFrameTheFeedTimerRunsOut)
{
    StartAtTaskIntro();
    EXPECT_TRUE(Pieces().empty());
    // 100 frames of 10 ms bring the feed timer from 1000 exactly to 0, and 0 does not count as run
    // out. Frame 101 takes it to -10, and both start elements are fed in that same frame.
    for (int i = 0; i < 100; ++i)
    {
        Frame(10.0f);
    }
    EXPECT_TRUE(Pieces().empty()) << "the timer is at 0, not yet below";
    Frame(10.0f);
    ASSERT_EQ(Pieces().size(), 2u);
    // FeedStep counts the feeding calls made so far and picks the base element for the next one: 0
    // stands for the first, 1 for the second. Tests set it by hand to begin the feeding at a
    // certain element.
    EXPECT_EQ(field.FeedStep, 3) << "two fed, the third step found nothing";
    for (const auto& piece : Pieces())
    {
        EXPECT_TRUE(piece->Flies());
        // Flights fed here end at 0.95, those of a reaction at 1.0.
        EXPECT_FLOAT_EQ(piece->Flight.EndTime, 0.95f);
        // The piece starts as wide as the start rect and grows to a spot's width: 40 / 140 is
        // about 0.29. Its rect already has the full 140 px; the scale alone makes it look small.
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
    // The task is switched after the intro has begun and before the feed timer runs out, so the
    // feeding in frame 101 works from the second task's elements without playing through the
    // first.
    field.CurrentTask = 1;
    for (int i = 0; i < 101; ++i)
    {
        Frame(10.0f);
    }
    EXPECT_TRUE(Pieces().empty()) << "a compound element waits for its first flight";
    // Until the steam has a piece of its own, its spot is held in this list so that nothing else
    // chooses it. Once the piece stands there, the entry has to go, or the spot would be counted
    // twice.
    ASSERT_EQ(field.PendingSpots.size(), 1u);
    const int32_t spot = field.PendingSpots[0];
    std::vector<int32_t> carried;
    // The goal and the task intro may have left other effects in the host, so the list is narrowed
    // to the reaction flights. Their order matters: the first brings the steam and the second has
    // 0, because two carriers would make two pieces out of one start element.
    for (const auto& fx : TheFXHost.Active)
    {
        if (const auto* flight = dynamic_cast<const ReactionFX*>(fx.get()))
        {
            carried.push_back(flight->ElementId);
        }
    }
    EXPECT_EQ(carried, (std::vector<int32_t>{Steam, 0})) << "only the first carries the element";

    // The press finishes the flights but not the state: the task intro goes on, and the steam that
    // its first flight was still carrying becomes a piece on the reserved spot at once.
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
    // The pieces are fed in frame 101, and one more frame gets them under way, so the press meets
    // pieces in the middle of a flight.
    for (int i = 0; i < 102; ++i)
    {
        Frame(10.0f);
    }
    ASSERT_EQ(Pieces().size(), 2u);
    // Read before the press, while the flight still tells where the piece was going. The second
    // piece is taken, whose target depends on where the first one went.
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
    // The first press proves that the intro ignores touches: the state is unchanged, and the goal
    // is reached by waiting.
    field.OnTouchDown(5, 5);
    EXPECT_EQ(field.State, AlchemyField::Intro) << "the intro does not end on a press";
    RunUntilStateChanges();
    ASSERT_EQ(field.State, AlchemyField::LevelGoal);
    field.OnTouchDown(5, 5);
    EXPECT_EQ(field.State, AlchemyField::TaskIntro);
    // The full 1850 ms are left because the press itself enters the task intro, with no frame in
    // between to take anything off.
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
    // Set to false by hand so that a later true can have come from nothing but the intro's entry.
    // The state alone would not show it, since the intro is left again before the update returns.
    field.FirstReaction = false;
    EXPECT_FLOAT_EQ(RunUntilStateChanges(), 1500.0f);
    EXPECT_EQ(field.State, AlchemyField::LevelGoal) << "state 0 entered and left in one call";
    EXPECT_TRUE(Pieces().empty());
    EXPECT_EQ(field.CurrentTask, 0);
    EXPECT_TRUE(field.FirstReaction) << "the intro's entry ran";
    // The reason for the end belongs to the attempt that failed, so the new attempt starts with it
    // cleared.
    EXPECT_EQ(TheLevelDesc.StatRecord.LevelEndReason, SessionRecord::EndNone);
}

TEST_F(AlchemyFieldTest, FastForwardRunsFiveTimesAsFastUntilAStateThatStopsIt)
{
    field.LoadLevel();
    field.StartLevel();
    RunUntilStateChanges();
    ASSERT_EQ(field.State, AlchemyField::LevelGoal);
    field.FastForward = true;
    // The factor of 5 divides each wait: the goal's 1000 ms take 200, the task intro's 1850 take
    // 370 and the show's 300 take 60. The player's turn then switches it off.
    EXPECT_FLOAT_EQ(RunUntilStateChanges(), 200.0f);
    EXPECT_EQ(field.State, AlchemyField::TaskIntro);
    EXPECT_TRUE(field.FastForward);
    EXPECT_FLOAT_EQ(RunUntilStateChanges(), 370.0f);
    EXPECT_FLOAT_EQ(RunUntilStateChanges(), 60.0f) << "300 ms in 60";
    EXPECT_EQ(field.State, AlchemyField::Waiting);
    EXPECT_FALSE(field.FastForward);

    // Each state number from 0 up to StateCount is entered once through SetState, so that its
    // entry code runs. The level is loaded afresh for each, as an entry may change tasks or
    // pieces, and the effects it started are deleted before the next.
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
    // The columns are in the order of the checks in the loop below. Pausing and opening the menu
    // are separate questions: the goal can be paused but has no menu, and while a restart is shown
    // both the pause and the task list stay available without it.
    struct Row
    {
        int32_t state;
        bool intro, goal, win, lose, pause, tasksShown, menu, action, intoWin;
    };
    using F = AlchemyField;
    const Row rows[] = {
        {F::Intro, true, false, false, false, true, false, true, false, false},
        {F::Waiting, false, false, false, false, true, true, true, true, false},
        {F::LevelGoal, false, true, false, false, true, false, false, false, false},
        {F::GoalLeft, false, false, false, false, true, false, true, false, false},
        {F::TaskIntro, false, false, false, false, true, true, true, false, false},
        {F::TaskCompletePopup, false, false, false, false, true, true, true, false, false},
        {F::WinSequence, false, false, false, false, true, false, false, false, true},
        {F::LevelEndEffect, false, false, false, false, true, false, false, false, true},
        {F::Won, false, false, true, false, false, false, false, false, true},
        {F::Restart, false, false, false, true, true, true, false, false, false},
        {F::Unused, false, false, false, false, false, true, false, false, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.state);
        // The state is written directly, without SetState, so no entry code runs and the answers
        // come from the state alone. No level is loaded yet, so the field has no tasks; the
        // task-complete popup must not count as running into the win then.
        field.State = row.state;
        EXPECT_EQ(field.IsIntroState(), row.intro);
        EXPECT_EQ(field.IsGoalState(), row.goal);
        EXPECT_EQ(field.IsWinState(), row.win);
        EXPECT_EQ(field.IsLoseState(), row.lose);
        EXPECT_EQ(field.CanPause(), row.pause);
        EXPECT_EQ(field.AreTasksShown(), row.tasksShown);
        EXPECT_EQ(field.CanOpenMenu(), row.menu);
        EXPECT_EQ(field.CanApplyBooster(), row.action);
        EXPECT_EQ(field.RunsIntoWin(), row.intoWin);
    }
    // From the last task's final piece the field runs into the win, and the pause stays shut;
    // the menu's buttons follow the state alone.
    field.LoadLevel();
    // The same states answer differently depending on the tasks done: a result with one of two
    // tasks done leads on to the next task, with both done it leads to the win. Waiting is the
    // counterexample, since it says no even with both done.
    struct IntoWinRow
    {
        int32_t state;
        int32_t tasksDone;
        bool intoWin;
    };
    const IntoWinRow intoWinRows[] = {
        {F::Result, 1, false},           {F::TaskCompletePopup, 1, false},
        {F::NextTask, 1, false},         {F::Result, 2, true},
        {F::TaskCompletePopup, 2, true}, {F::TaskCompleteClosing, 2, true},
        {F::TaskToGoal, 2, true},        {F::NextTask, 2, true},
        {F::Waiting, 2, false},
    };
    for (const IntoWinRow& row : intoWinRows)
    {
        SCOPED_TRACE(testing::Message() << row.state << " with " << row.tasksDone << " done");
        field.Tasks[0].Done = row.tasksDone >= 1;
        field.Tasks[1].Done = row.tasksDone >= 2;
        field.State = row.state;
        EXPECT_EQ(field.RunsIntoWin(), row.intoWin);
        EXPECT_TRUE(field.CanOpenMenu());
    }
    field.State = AlchemyField::TaskIntro;
    // The divisor is the 800 ms of the state table, not the 1850 ms that the animations stretch
    // the state to. The result is about 1.16 here, so callers cannot count on a progress of at
    // most 1 in this state.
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
    // Starts at -1 so that the 0 expected below has to have been written by the call.
    int32_t done = -1;
    field.GetTaskGoals(finals, done);
    EXPECT_EQ(finals, (std::vector<int32_t>{Steam, Mud}));
    EXPECT_EQ(done, 0);
    field.Tasks[0].Done = true;
    field.CurrentTask = 1;
    // The list is emptied before each further call, so each check looks at one call's answer.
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
    // The four added tasks are empty ones. The level description keeps all six, and the cut to
    // four happens in the field's own list, which the goals are then read from.
    level.Tasks.resize(6);
    field.LoadLevel();
    EXPECT_EQ(field.Tasks.size(), 4u);
    std::vector<int32_t> finals;
    int32_t done = 0;
    field.GetTaskGoals(finals, done);
    EXPECT_EQ(finals.size(), 4u);
}

TEST_F(AlchemyFieldTest, ARunOutLimitInThePlayersTurnEndsTheLevelThroughTheWinSequence)
{
    // A full time of 0 means that the level has no time limit and the moves decide. With a time
    // limit the moves are ignored, as the row with both moves used and 0.1 s left shows. Being
    // equal to the limit already counts as run out: 30 of 30, or 2 of 2 moves.
    struct Case
    {
        const char* what;
        int32_t state;
        float fullTime, elapsed;
        int32_t movesUsed;
        int32_t expected;
    };
    using F = AlchemyField;
    const Case cases[] = {
        {"a move left", F::Waiting, 0.0f, 0.0f, 1, F::Waiting},
        {"the moves used up", F::Waiting, 0.0f, 0.0f, 2, F::WinSequence},
        {"moves used up outside the player's turn", F::Settle, 0.0f, 0.0f, 2, F::Settle},
        {"time left, the moves do not count", F::Waiting, 30.0f, 29.9f, 2, F::Waiting},
        {"the time run out", F::Waiting, 30.0f, 30.0f, 0, F::WinSequence},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        sounds.playedNames.clear();
        field.LoadLevel();
        // The state is set by hand so that the case starts right in it, and the timer is switched
        // off so that the single frame below cannot end the state by itself. The limit values are
        // written after LoadLevel, just before that frame.
        field.State = c.state;
        field.StateTimer = -1.0f;
        TheLevelDesc.SetFullTime(c.fullTime);
        TheLevelDesc.SetElapsedTime(c.elapsed);
        TheLevelDesc.SetMovesUsed(c.movesUsed);
        Frame(10.0f);
        EXPECT_EQ(field.State, c.expected);
        EXPECT_FALSE(field.AllTasksDone()) << "no task was done";
        if (c.expected == F::WinSequence)
        {
            EXPECT_FLOAT_EQ(field.StateTimer, 1000.0f);
            EXPECT_TRUE(Played("alch_level_complete1.ogg"));
            // Two waits, one through the win sequence and one through the level-end effect, lead
            // to the won state although no task was done.
            RunUntilStateChanges();
            RunUntilStateChanges();
            EXPECT_EQ(field.State, F::Won) << "a win, not a failure";
        }
        // The win sequence leaves effects running, and the next case should start without them.
        Engine::FXManager::DeleteAll(TheFXHost.Active);
    }
}

TEST_F(AlchemyFieldTest, TheWinSequenceRecordsTheScoreAndTheWonLevelBeforeTheScoreIsSet)
{
    field.LoadLevel();
    for (AlchemyField::Task& task : field.Tasks)
    {
        task.Done = true;
    }
    Statistics& statistics = TheStatistics();
    // The statistics are global, so a full copy is kept and written back at the end. Slot 8 gets
    // its own known values: 3 for this level and 0 for the total that is filled when the level
    // ends.
    const Statistics saved = statistics;
    statistics.ScorePerLevel = 0;
    statistics.InGameActionsPerLevel[8] = 0;
    statistics.LevelActions[8] = 3;
    TheLevelDesc.Score = 40;
    field.SetState(AlchemyField::WinSequence);
    EXPECT_EQ(statistics.ScorePerLevel, 40) << "the score as the win sequence starts";
    EXPECT_EQ(statistics.InGameActionsPerLevel[8], 3) << "the level ended as won";
    // Changed after the level was recorded. If entering the won state recorded it a second time,
    // the total would no longer be the 3 expected below. The score works the same way: 40 was
    // recorded, and the 100 set later must not replace it.
    statistics.LevelActions[8] = 5;
    RunUntilStateChanges();
    ASSERT_EQ(field.State, AlchemyField::LevelEndEffect);
    RunUntilStateChanges();
    ASSERT_EQ(field.State, AlchemyField::Won);
    EXPECT_EQ(TheLevelDesc.Score, 100);
    // The won state counts a move of its own, which is why the reactions may use just one of a
    // level's two.
    EXPECT_EQ(TheLevelDesc.MovesUsed(), 1);
    EXPECT_EQ(statistics.ScorePerLevel, 40) << "the won state records nothing more";
    EXPECT_EQ(statistics.InGameActionsPerLevel[8], 3) << "the level ends once";
    EXPECT_FALSE(field.CanPause());
    statistics = saved;
}

TEST_F(AlchemyFieldTest, TheTaskCompletePopupClosesOnAPressAndTheNextTaskBegins)
{
    field.LoadLevel();
    field.SetState(AlchemyField::TaskCompletePopup);
    // The darkening behind the popup runs on this timer and takes one TimerPeriod of 200 ms,
    // independent of the state, which has no timeout.
    EXPECT_FLOAT_EQ(field.PopupTimer, 200.0f);
    Frame(10.0f);
    EXPECT_EQ(field.State, AlchemyField::TaskCompletePopup) << "open-ended";
    field.OnTouchDown(1, 1);
    EXPECT_EQ(field.State, AlchemyField::TaskCompleteClosing);
    // In play the result state marks the task as done before the popup opens. This test enters at
    // the popup, so it sets the mark itself, ahead of the states that move on to the next task.
    field.Tasks[0].Done = true;
    RunUntilStateChanges();
    EXPECT_EQ(field.State, AlchemyField::TaskToGoal);
    EXPECT_TRUE(Played("m3_level_complete1.ogg"));
    // The first wait goes from the flight to the goal into the next-task state, the second from
    // there into the task intro of task 1.
    RunUntilStateChanges();
    RunUntilStateChanges();
    EXPECT_EQ(field.State, AlchemyField::TaskIntro);
    EXPECT_EQ(field.CurrentTask, 1);
}

TEST_F(AlchemyFieldTest, ASidewaysDragUnderFourPixelsUpOrDownDoesNotMoveThePiece)
{
    field.LoadLevel();
    auto piece = std::make_unique<AlchemyElement>(AlchemyData::FindElement(Fire));
    // The reference stays valid after the move below: moving a unique_ptr hands over the pointer,
    // and the element itself stays where it is.
    AlchemyElement& dragged = *piece;
    Pieces().push_back(std::move(piece));
    field.Dragged = &dragged;
    field.LastTouch = {100, 100};
    dragged.DragPoint = {100, 100};
    // 60 px sideways and 3 px down are ignored altogether, including the last touch point, which
    // stays at y 100. The next move is measured from there: 104 is 4 px away and counts. Had the
    // ignored move been stored, it would be just 1 px.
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
    // Spots in the tutorial text are counted from 1, the field's from 0, so the 3 here is spot
    // index 2.
    Tutorials::Parse(Engine::DescNode("Tutorial1={ alchemy, water, 3 }\n"));
    Tutorials::Start({2, 1});
    ASSERT_EQ(Tutorials::FindAlchemyStepIndex(Water), 2);
    field.LoadLevel();
    field.CurrentTask = 0;
    // Skips the fire and begins with the second base element, the water that the tutorial step is
    // about. Without the step, the first piece on an empty field would get a random spot.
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
    // Spots that flights are on their way to, without a piece yet. They count like standing
    // pieces.
    std::vector<int32_t> pending;
    int32_t expected;
};

// How many places are taken decides which rule applies. One taken place sends the next piece three
// places on; with more, the free spot that spreads the pieces best is taken; with no free spot
// left, the one with the fewest pieces.
TEST_F(AlchemyFieldTest, ASpotIsChosenOppositeOrWhereThePiecesSpreadMost)
{
    // Worked rows: a piece on spot 5 gives (5 + 3) % 8 = 0. With pieces at the top and the bottom,
    // spots 2 and 6 are equally far from both, and the lower index wins. With all eight taken
    // once, spot 0 is first among equals, but a pending flight to it makes two there, so spot 1 is
    // taken.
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
            // The rect alone puts a piece on a spot. No flight is set, so the piece counts as
            // standing; this also holds for the one placed in the centre area, which the rule for
            // a second piece leaves out.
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
    // Nothing is placed between the calls, so each of the three is again the first choice on an
    // empty field. The third seed has to give just a valid spot, since different seeds may well
    // draw the same one.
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
    // Pins the draw down to a single number taken modulo the eight spots. One more draw before it
    // would shift every later random choice of a game played from the same seed.
    EXPECT_EQ(chosen[0], Engine::GameRand() % 8);
}

TEST_F(AlchemyFieldTest, WithoutSpotsPiecesStandInTheCentreArea)
{
    field.Spots.clear();
    field.LoadLevel();
    field.ChooseSpot();
    // With no spots the choice is -1, and that index is accepted further on: SpotCentre turns it
    // into the middle of the centre area, and the feeding flies its piece there.
    EXPECT_EQ(field.ChosenSpot, -1);
    EXPECT_EQ(field.FindBestSpot(), -1);
    EXPECT_EQ(field.SpotCentre(field.ChosenSpot).x, kCentre.x);
    field.FeedStep = 0;
    EXPECT_TRUE(field.FeedBaseElements());
    ASSERT_EQ(Pieces().size(), 1u);
    EXPECT_EQ(Pieces()[0]->Flight.InputPoints.back().x, kCentre.x);
    // An index past the end is treated the same way. Spot 5 does not exist in an empty list, so
    // the piece stands in the centre.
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
        // The cross product of the chord and the way to the middle point, divided by the chord's
        // length, is the distance from the line. The minus sign turns it for a screen whose y
        // grows downwards: from (262, 300) to (762, 300) with the middle at (512, 150) it is
        // -75000 / -500 = 150. Both ends must differ, or the length is 0.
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
    // The template is 100 long and rises by 20. The way from (400, 300) to (400, 500) is 200 long,
    // so everything doubles and the bulge becomes 40. Turned to point downwards, the template's
    // upper side faces right, which puts the middle at (440, 400).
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
        // 2.4 spot widths are 336 pixels.
        {"a pixel closer than 2.4 spot widths", {300, 300}, {635, 300}, 0.0f},
        {"two pixels farther", {300, 300}, {638, 300}, 30.0f * 3.38f},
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
    // The bulge is four times the template's length, so over the roughly 412 px flown here the
    // middle point would lie more than 1600 px off the line, far above the field. It has to be
    // held back at the limit.
    LoadPaths("Bezier1={ 0, 0, 50, -400, 100, 0 }\n");
    std::vector<Engine::Point> path;
    // From outside the field, along its top edge.
    field.MakeFlightPath({300, 0}, {700, 100}, AlchemyField::PlacePath, path);
    ASSERT_EQ(path.size(), 3u);
    EXPECT_EQ(path[0].y, 0.0f) << "the first point stays";
    // A quarter of a 140 px spot is 35 px, so the middle point ends 35 px above the field's top
    // edge. The last point lies inside the grown rect and is not changed.
    const float top = field.FieldRect.y0 - kSpotSize / 4;
    EXPECT_FLOAT_EQ(path[1].y, top);
    EXPECT_NEAR(path[2].y, 100.0f, 0.01f);
}

// The field holds where nothing else is said: a missing or degenerate flight template flies
// straight; without spots pieces stay in the centre area
// (AlchemyFieldTest.WithoutSpotsPiecesStandInTheCentreArea); with every spot taken a piece goes to
// the least used one; tasks past the fourth are not played and are logged once
// (AlchemyFieldTest.OnlyTheFirstFourTasksArePlayed); a second piece counts as in the centre only
// while it stands there.
TEST_F(AlchemyFlightPathTest, AMissingOrDegenerateTemplateFliesStraight)
{
    // The template starts and ends at the same point, so it has no length to scale by and no
    // direction to turn. The other choice in the loop has no template loaded at all. Both give a
    // path of just the two end points.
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
    // The feeding takes its starting point from this rect. It is normally set in the task intro,
    // which this test does not play.
    field.StartReactionRect = Around(kCentre, kStartRectWidth);
    level.Tasks[0].StartElements = {Fire, Water, Earth, Air};
    level.Tasks[0].BaseElements = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    for (const uint32_t seed : {1u, 2u, 5u, 11u})
    {
        SCOPED_TRACE(seed);
        Engine::GameSrand(seed);
        field.LoadLevel();
        field.FeedStep = 0;
        // The call returns true as long as it has fed something, so the empty loop feeds all four
        // within one frame, as the game does when the feed timer runs out.
        while (field.FeedBaseElements())
        {
        }
        ASSERT_EQ(Pieces().size(), 4u);
        std::vector<int32_t> spots;
        for (const auto& piece : Pieces())
        {
            // The pieces are still at the start of their flights. Position 0 puts each at the end
            // of its path, where SpotOf can tell which spot it was given.
            piece->SetFlightPosition(0.0f);
            spots.push_back(SpotOf(*piece));
        }
        EXPECT_EQ(std::set<int32_t>(spots.begin(), spots.end()).size(), 4u) << "one piece a spot";
        EXPECT_EQ(std::count(spots.begin(), spots.end(), -1), 0);
    }
}

} // namespace

// ---- Play: touches, reactions, actions, tutorial texts and dimming ----

// Fire + water make steam, steam + earth make mud; nothing else reacts. Task 1 ends with mud.
class AlchemyPlayTest : public AlchemyFieldTest
{
protected:
    void SetUp() override
    {
        AlchemyFieldTest::SetUp();
        AlchemyLog::Reset();
        // Loaded after the base SetUp, which clears the alchemy data and adds the elements that
        // the reactions name.
        AlchemyData::LoadText("<Reaction>\n{\nElement=steam\nChain={ fire, water }\n}\n"
                              "<Reaction>\n{\nElement=mud\nChain={ steam, earth }\n}\n");
        // Has to come before LoadLevel, which builds the field's tasks from the level. Mud needs
        // two reactions, so steam is a result on the way that does not finish the task.
        level.Tasks[0].FinalElement = Mud;
        // Reactions can be locked up to a certain level. Number 4 is well below the 99 that some
        // tests use for a locked one.
        level.Number = 4;
        savedStatistics = TheStatistics();
        field.LoadLevel();
        // Written directly, so that no entry code runs and the field waits without having played
        // the opening.
        field.State = AlchemyField::Waiting;
        field.StateTimer = -1.0f;
    }

    void TearDown() override
    {
        TheStatistics() = savedStatistics;
        // The booster slots are global, and some tests fill slot 8. It is emptied so that the next
        // test does not start with uses left.
        if (BoosterSlot* slot = BoosterHost::Find(8))
        {
            slot->Count = 0;
        }
        AlchemyLog::Reset();
        AlchemyFieldTest::TearDown();
    }

    // One piece of each element on spots 0, 3, 5, ... in order.
    void Stand(const std::vector<int32_t>& elements)
    {
        // Enough for five elements; a longer list would read past the array. Each call starts
        // again at spot 0, so a second call in a test puts its first piece on the same spot as
        // that of the first call.
        const int32_t spots[] = {0, 3, 5, 1, 6};
        for (size_t i = 0; i < elements.size(); ++i)
        {
            auto piece = std::make_unique<AlchemyElement>(AlchemyData::FindElement(elements[i]));
            piece->Rect = field.Spots[static_cast<size_t>(spots[i])];
            piece->Count = 1;
            Pieces().push_back(std::move(piece));
        }
    }

    AlchemyElement* PieceOf(int32_t element)
    {
        // Finds the first piece of the element in the current task, so a test that places the same
        // element twice cannot reach the second one this way. Null means that there is none; At
        // does not check for it.
        for (auto& piece : Pieces())
        {
            if (piece->Element->Id == element)
            {
                return piece.get();
            }
        }
        return nullptr;
    }

    Engine::Point At(int32_t element) { return CentreOf(PieceOf(element)->Rect); }

    // A touch on a piece's element, 0 standing for the empty ground at the field centre: pressed
    // and held, tapped, or dragged onto another and let go 10 px off its centre, so that the two
    // rects are not equal.
    enum Kind
    {
        Press,
        Tap,
        Drag
    };
    struct Touch
    {
        // The third value is read for drags alone; taps and presses leave it at 0.
        Kind kind;
        int32_t from;
        int32_t to;
    };

    void Play(const Touch& t)
    {
        const auto point = [this](int32_t element) { return element == 0 ? kCentre : At(element); };
        // Looked up before the press. The target of a drag is looked up after it, as the press may
        // already have changed something on the field.
        const Engine::Point p = point(t.from);
        field.OnTouchDown(p.x, p.y);
        if (t.kind == Drag)
        {
            const Engine::Point q = point(t.to);
            field.OnTouchMove(q.x + 10.0f, q.y + 10.0f);
            field.OnTouchUp(q.x + 10.0f, q.y + 10.0f);
        }
        else if (t.kind == Tap)
        {
            field.OnTouchUp(p.x, p.y);
        }
    }

    // The pair chosen and tried, as dropping one piece on the other does.
    void TryPair(int32_t a, int32_t b)
    {
        // The choice must be made before the state is entered, because entering it looks up the
        // reaction and stores it in FoundReaction. The pieces must exist in the current task.
        field.FirstChosen = PieceOf(a);
        field.SecondChosen = PieceOf(b);
        field.SetState(AlchemyField::ReactionCheck);
    }

    static int32_t IdOf(const AlchemyElement* piece)
    {
        return piece != nullptr ? piece->Element->Id : 0;
    }

    bool SettingsWritten() const
    {
        // Tells just that the settings file exists in the user folder of this test, not what was
        // written to it.
        return std::filesystem::exists(std::filesystem::path(Engine::FileSystem::UserPath) /
                                       "settings.txt");
    }

    Statistics savedStatistics;
};

TEST_F(AlchemyPlayTest, TouchSequencesMakeAPairReactOrLeaveAPieceSelected)
{
    struct Case
    {
        const char* what;
        std::vector<Touch> touches;
        int32_t first;
        int32_t second;
        int32_t selected;
        // Begins before the touch of this index; none when empty.
        const char* tutorial = "";
        size_t tutorialAt = 0;
    };
    // Without a tutorial, a tap or a drop on nothing selects the piece, and a second piece makes
    // the pair react. A drag starts a new pair, so the earth selected before it plays no part.
    // With a tutorial, the step decides which piece may be picked and where it may be dropped.
    const Case cases[] = {
        {"tap A then B", {{Tap, Fire, 0}, {Tap, Water, 0}}, Fire, Water, 0},
        {"tap A twice", {{Tap, Fire, 0}, {Tap, Fire, 0}}, 0, 0, Fire},
        {"drag A onto B while C is selected",
         {{Tap, Earth, 0}, {Drag, Fire, Water}},
         Fire,
         Water,
         0},
        {"a drag onto nothing selects", {{Drag, Fire, 0}}, 0, 0, Fire},
        {"a tap on empty ground deselects", {{Tap, Fire, 0}, {Tap, 0, 0}}, 0, 0, 0},
        {"a blocking step ignores other elements",
         {{Tap, Fire, 0}},
         0,
         0,
         0,
         "Tutorial1={ alchemy, water, 3 }\n"},
        {"a blocking step keeps a tap on empty ground from deselecting",
         {{Tap, Fire, 0}, {Tap, 0, 0}},
         0,
         0,
         Fire,
         "Tutorial1={ alchemy, water, 3 }\n",
         1},
        {"a step's drop onto another element is a drop on empty ground",
         {{Drag, Water, Fire}},
         0,
         0,
         Water,
         "Tutorial1={ alchemy, water, 3 }\nTutorial2={ alchemy, earth, 5 }\n"},
        {"a step's drop onto its element reacts",
         {{Drag, Fire, Water}},
         Fire,
         Water,
         0,
         "Tutorial1={ alchemy, fire, 0 }\nTutorial2={ alchemy, water, 3 }\n"},
        {"the piece an earlier step picked is not picked up again",
         {{Tap, Fire, 0}, {Drag, Fire, Water}},
         0,
         0,
         Fire,
         "Tutorial1={ alchemy, fire, 0 }\nTutorial2={ alchemy, water, 3 }\n"},
        {"the step's own element tapped reacts with the piece picked before",
         {{Tap, Fire, 0}, {Tap, Water, 0}},
         Fire,
         Water,
         0,
         "Tutorial1={ alchemy, fire, 0 }\nTutorial2={ alchemy, water, 3 }\n"},
        {"a piece no step picked stays put",
         {{Tap, Earth, 0}, {Drag, Fire, Water}},
         0,
         0,
         0,
         "Tutorial1={ alchemy, water, 3 }\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        field.ClearPieces();
        field.LoadLevel();
        field.State = AlchemyField::Waiting;
        // Both pointers may still refer to pieces of the previous case, which ClearPieces has
        // destroyed.
        field.FirstChosen = field.SecondChosen = nullptr;
        Tutorials::Reset();
        Stand({Fire, Water, Earth});
        for (size_t i = 0; i < c.touches.size(); ++i)
        {
            // Starting the tutorial between two touches gives the field a selection made freely
            // before the step began. With index 1, the fire is already selected when the water's
            // step blocks the second tap.
            if (*c.tutorial != '\0' && i == c.tutorialAt)
            {
                Tutorials::Parse(Engine::DescNode(c.tutorial));
                Tutorials::Start({2, 1});
            }
            Play(c.touches[i]);
        }
        const bool reacted = c.first != 0;
        EXPECT_EQ(field.State, reacted ? AlchemyField::ReactionCheck : AlchemyField::Waiting);
        // FirstChosen has two uses: it is the first half of a reacting pair, and outside a
        // reaction it is the selected piece. SecondChosen is set for a pair alone.
        EXPECT_EQ(IdOf(field.FirstChosen), reacted ? c.first : c.selected);
        EXPECT_EQ(IdOf(field.SecondChosen), c.second);
        for (auto& piece : Pieces())
        {
            // A tapped first piece keeps its mark until the pair starts to react.
            const bool marked = piece->Element->Id == c.selected ||
                                (reacted && piece.get() == field.FirstChosen && piece->Selected);
            EXPECT_EQ(piece->Selected, marked) << piece->Name();
            EXPECT_FALSE(piece->Dragging) << piece->Name();
        }
        EXPECT_EQ(field.Dragged, nullptr);
        EXPECT_EQ(field.HoverTarget, nullptr);
    }
}

// While an alchemy step blocks the field only a piece of its own element can be picked, and
// picking it moves the tutorial on; so does letting the piece picked before go onto that element.
// The fire, picked at the first step and let go, is not picked up again at the water's step, and
// that press moves nothing on.
TEST_F(AlchemyPlayTest, AnAlchemyStepMovesOnOnlyByAPickOfItsElementOrADropOntoIt)
{
    struct Case
    {
        const char* what;
        std::vector<Touch> touches;
        int32_t step;
        int32_t held;
    };
    const Case cases[] = {
        {"nothing touched", {}, 0, 0},
        {"the fire pressed", {{Press, Fire, 0}}, 1, Fire},
        {"another element pressed", {{Press, Water, 0}}, 0, 0},
        {"the fire let go and pressed again", {{Tap, Fire, 0}, {Press, Fire, 0}}, 1, 0},
        {"the fire tapped twice", {{Tap, Fire, 0}, {Tap, Fire, 0}}, 1, 0},
        {"the fire carried onto the water", {{Drag, Fire, Water}}, 2, 0},
        {"the fire let go and the water tapped", {{Tap, Fire, 0}, {Tap, Water, 0}}, 2, 0},
        {"the fire carried onto the earth", {{Drag, Fire, Earth}}, 1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        field.ClearPieces();
        field.LoadLevel();
        field.State = AlchemyField::Waiting;
        field.FirstChosen = field.SecondChosen = nullptr;
        // The third step is there for counting: with the log's step behind it, finishing the
        // water's step gives index 2 instead of ending the tutorial.
        Tutorials::Parse(Engine::DescNode("Tutorial1={ alchemy, fire, 0 }\n"
                                          "Tutorial2={ alchemy, water, 3 }\n"
                                          "Tutorial3={ alchemylog }\n"));
        Tutorials::Start({2, 1});
        Stand({Fire, Water, Earth});
        for (const Touch& t : c.touches)
        {
            Play(t);
        }
        EXPECT_EQ(Tutorials::CurrentStepIndex(), c.step);
        EXPECT_EQ(IdOf(field.Dragged), c.held);
        // The case that just presses leaves its piece in the player's hand. It is let go here,
        // before the next case destroys the pieces.
        if (field.Dragged != nullptr)
        {
            field.OnTouchUp(At(c.held).x, At(c.held).y);
        }
    }
}

// A hover target forgotten by a tutorial step's drop also shrinks back; moving a tutorial on
// without a current step does nothing
// (TutorialsTest.WithoutACurrentStepTheLogAndApplyAreLockedAndNoSpotIsAsked); an action that leaves
// the step current does not show its text again
// (AlchemyPlayTest.TutorialKeysNumberStepsByTaskAndOnlyActionStepsAdvanceOnAnAction).
//
// The step's water, picked up, moves the tutorial on to the earth; let go over the fire, which
// the drop then forgets, it leaves the fire shrinking back rather than enlarged for good.
TEST_F(AlchemyPlayTest, AHoverTargetAStepsDropForgetsShrinksBack)
{
    Tutorials::Parse(
        Engine::DescNode("Tutorial1={ alchemy, water, 3 }\nTutorial2={ alchemy, earth, 5 }\n"));
    Tutorials::Start({2, 1});
    Stand({Fire, Water, Earth});
    AlchemyElement* fire = PieceOf(Fire);
    // Both points are taken before the press, as the water's own centre moves with the drag.
    const Engine::Point from = At(Water);
    const Engine::Point to = At(Fire);
    field.OnTouchDown(from.x, from.y);
    field.OnTouchMove(to.x + 10.0f, to.y + 10.0f);
    ASSERT_EQ(field.HoverTarget, fire);
    ASSERT_EQ(fire->Animator->AnimationState, ElementAnimator::ScaleUp) << "hovered, it grows";
    ASSERT_EQ(Tutorials::CurrentStepIndex(), 1);

    field.OnTouchUp(to.x + 10.0f, to.y + 10.0f);
    EXPECT_EQ(field.State, AlchemyField::Waiting) << "no reaction";
    EXPECT_EQ(field.HoverTarget, nullptr);
    EXPECT_EQ(fire->Animator->AnimationState, ElementAnimator::ScaleDown);
    EXPECT_FALSE(fire->Dragging) << "its label is drawn at its own size again";
}

// A dragged piece lying exactly on another one does not overlap it, since no edge is strictly
// inside. This is why the drags in these tests end 10 px off the target's centre.
TEST_F(AlchemyPlayTest, PiecesOverlapOnlyWhenAnEdgeLiesStrictlyInsideTheOtherOnBothAxes)
{
    Stand({Fire, Water});
    AlchemyElement& dragged = *PieceOf(Fire);
    const Engine::Rect target = PieceOf(Water)->Rect;
    struct Case
    {
        const char* what;
        float dx;
        float dy;
        bool overlaps;
    };
    // Both axes have to pass on their own. With offsets (0, 30) the vertical edges coincide, so
    // the horizontal axis fails although the rects cover each other for the most part. With 140
    // the edges just touch; with 139 on both axes one pixel is shared, and that is enough.
    const Case cases[] = {
        {"the same rect", 0, 0, false},
        {"one pixel off", 1, 1, true},
        {"the same interval on one axis", 0, 30, false},
        {"edges touching", kSpotSize, 0, false},
        {"a pixel inside the edge", kSpotSize - 1, kSpotSize - 1, true},
        {"far apart", 400, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        dragged.Rect = {target.x0 + c.dx, target.y0 + c.dy, target.x1 + c.dx, target.y1 + c.dy};
        EXPECT_EQ(field.FindOverlap(&dragged) != nullptr, c.overlaps);
    }
}

TEST_F(AlchemyPlayTest, ANewElementShowsItsPopupClosedByATouchAndIsThenPlaced)
{
    // The earth takes no part in the reaction. It stays so that steam has a partner afterwards;
    // without one, settling would find a dead end and restart the level.
    Stand({Fire, Water, Earth});
    field.FirstReaction = true;
    TryPair(Fire, Water);
    ASSERT_NE(field.FoundReaction, nullptr);
    RunUntilStateChanges();
    ASSERT_EQ(field.State, AlchemyField::Reacting);
    EXPECT_TRUE(PieceOf(Fire)->Flies());
    EXPECT_TRUE(Played("alch_start_reaction.ogg"));
    EXPECT_EQ(TheLevelDesc.MovesUsed(), 1) << "the first reaction counts the move";
    RunUntilStateChanges();
    ASSERT_EQ(field.State, AlchemyField::Result);
    // Three pieces less the two used up plus the steam. The new piece is added at the end of the
    // list, and the popup takes the newest piece from there.
    ASSERT_EQ(Pieces().size(), 2u);
    EXPECT_EQ(Pieces().back()->Element->Id, Steam);
    EXPECT_EQ(CentreOf(Pieces().back()->Rect).x, CentreOf(field.CentreArea).x);
    EXPECT_EQ(CentreOf(Pieces().back()->Rect).y, CentreOf(field.CentreArea).y);
    EXPECT_TRUE(field.NewElement) << "tested before the key was logged";
    EXPECT_EQ(AlchemyLog::LoggedKeys, std::vector<int32_t>{1002});
    EXPECT_FALSE(field.Tasks[0].Done);
    // The two pieces of the pair are gone by now, so a pointer left here would refer to a
    // destroyed piece.
    EXPECT_EQ(field.FirstChosen, nullptr);
    RunUntilStateChanges();
    ASSERT_EQ(field.State, AlchemyField::NewElementPopup);
    field.OnTouchDown(1, 1);
    EXPECT_EQ(field.State, AlchemyField::NewElementClosing);
    RunUntilStateChanges();
    EXPECT_EQ(field.State, AlchemyField::Settle);
    // Placed when the popup closed: it flies from the centre to a spot during state 6.
    AlchemyElement& steam = *PieceOf(Steam);
    ASSERT_TRUE(steam.Flies());
    const Engine::Point end = steam.Flight.InputPoints.back();
    EXPECT_TRUE(std::any_of(field.Spots.begin(), field.Spots.end(),
                            [end](const Engine::Rect& s)
                            { return CentreOf(s).x == end.x && CentreOf(s).y == end.y; }));
    RunUntilStateChanges();
    EXPECT_EQ(field.State, AlchemyField::Waiting) << "steam and earth can still react";
}

// Only the level's first reaction counts a move: an alchemy level has two, the won state counts
// the second, so a later reaction counting one would end the level before its tasks are done.
TEST_F(AlchemyPlayTest, OnlyTheFirstReactionOfTheLevelCountsAMove)
{
    Stand({Fire, Water, Earth});
    field.FirstReaction = true;
    // Plays a pair from the check to its result and stops there, so the second reaction starts
    // from the first one's result state, without the popup and the settling in between. Its
    // ASSERTs leave the lambda alone, not the test.
    const auto react = [&](int32_t a, int32_t b)
    {
        TryPair(a, b);
        ASSERT_NE(field.FoundReaction, nullptr);
        RunUntilStateChanges();
        ASSERT_EQ(field.State, AlchemyField::Reacting);
        RunUntilStateChanges();
        ASSERT_EQ(field.State, AlchemyField::Result);
    };
    react(Fire, Water);
    EXPECT_EQ(TheLevelDesc.MovesUsed(), 1);
    ASSERT_NE(PieceOf(Steam), nullptr);
    react(Steam, Earth);
    EXPECT_EQ(TheLevelDesc.MovesUsed(), 1) << "the second reaction counts none";
    // One of the two moves is used, so the limit does not end the level when the player's turn
    // comes back.
    EXPECT_TRUE(TheLevelDesc.HasMovesOrTimeLeft()) << "the level runs on";
}

TEST_F(AlchemyPlayTest, AReactionOutcomeDecidesTheNextStates)
{
    struct Case
    {
        const char* what;
        std::vector<int32_t> pieces;
        int32_t a;
        int32_t b;
        // The states that follow the check, in order. A state that was skipped or added would
        // shift the rest of the list and fail.
        std::vector<int32_t> states;
    };
    const Case cases[] = {
        {"no reaction goes back to waiting",
         {Fire, Earth},
         Fire,
         Earth,
         {AlchemyField::NoReaction, AlchemyField::Waiting}},
        {"the final element goes to the task-complete popup",
         {Steam, Earth},
         Steam,
         Earth,
         {AlchemyField::Reacting, AlchemyField::Result, AlchemyField::TaskCompletePopup}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        field.ClearPieces();
        field.LoadLevel();
        AlchemyLog::Reset();
        Stand(c.pieces);
        field.FirstChosen = PieceOf(c.a);
        field.SecondChosen = PieceOf(c.b);
        field.SetState(AlchemyField::ReactionCheck);
        for (const int32_t state : c.states)
        {
            RunUntilStateChanges();
            EXPECT_EQ(field.State, state);
        }
    }
    // LoadLevel resets the tasks for each case, so this mark comes from the last one. The sounds
    // are not cleared between the cases, which is why the first one's sound can be checked here.
    EXPECT_TRUE(field.Tasks[0].Done);
    EXPECT_TRUE(Played("alch_no_reaction.ogg"));
}

// How long each state of a reaction's road lasts, measured in frames of 10 ms; a state without a
// timeout ends with a touch.
TEST_F(AlchemyPlayTest, EachStateOfAReactionsRoadLastsItsTime)
{
    // The road lists the states in the order they are passed, each with the time spent in it; the
    // state reached after the last one is kept apart in the case's end.
    struct Step
    {
        int32_t state;
        float ms; // -1: closed by a touch
    };
    struct Case
    {
        const char* what;
        std::vector<int32_t> pieces;
        bool pair;
        std::vector<Step> road;
        int32_t end;
    };
    const Case cases[] = {
        {"a new element",
         {Fire, Water, Earth},
         true,
         {{AlchemyField::ReactionCheck, 50},
          {AlchemyField::Reacting, 800},
          {AlchemyField::Result, 500},
          {AlchemyField::NewElementPopup, -1},
          {AlchemyField::NewElementClosing, 500},
          {AlchemyField::Settle, 700}},
         AlchemyField::Waiting},
        {"the task's final element",
         {Steam, Earth},
         true,
         {{AlchemyField::ReactionCheck, 50},
          {AlchemyField::Reacting, 800},
          {AlchemyField::Result, 500},
          {AlchemyField::TaskCompletePopup, -1},
          {AlchemyField::TaskCompleteClosing, 500},
          {AlchemyField::TaskToGoal, 700},
          {AlchemyField::NextTask, 100}},
         AlchemyField::TaskIntro},
        {"no reaction",
         {Fire, Earth},
         true,
         {{AlchemyField::ReactionCheck, 50}, {AlchemyField::NoReaction, 50}},
         AlchemyField::Waiting},
        {"a reaction whose pair was lost",
         {Fire, Water},
         false,
         {{AlchemyField::Reacting, 800}, {AlchemyField::NoResult, 500}},
         AlchemyField::Waiting},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        field.ClearPieces();
        field.LoadLevel();
        AlchemyLog::Reset();
        Stand(c.pieces);
        field.FirstChosen = PieceOf(c.pieces[0]);
        field.SecondChosen = PieceOf(c.pieces[1]);
        // Clears what the previous case found. The last case enters the reaction directly, without
        // the check that would look the reaction up, and so ends in the state for no result after
        // its 800 ms.
        field.FoundReaction = nullptr;
        field.SetState(c.road.front().state);
        for (const Step& step : c.road)
        {
            ASSERT_EQ(field.State, step.state);
            if (step.ms < 0.0f)
            {
                field.OnTouchDown(1, 1);
            }
            else
            {
                EXPECT_FLOAT_EQ(RunUntilStateChanges(), step.ms) << step.state;
            }
        }
        EXPECT_EQ(field.State, c.end);
    }
}

// Both pieces fly into the field centre over the reaction: a piece more than 2.4 spot widths
// away on the distant pair's template (a flight into the centre lies on neither side of it), a
// near one on the close pair's.
TEST_F(AlchemyPlayTest, AReactionFliesBothPiecesIntoTheCentreOnTheTemplateOfTheirDistance)
{
    AlchemyData::LoadText("Bezier1={ 0, 0, 50, -20, 100, 0 }\nBezier2={ 0, 0, 50, 0, 100, 0 }\n"
                          "Bezier3={ 0, 0, 1, 1 }\nBezier4={ 0, 0, 50, -30, 100, 0 }\n"
                          "Bezier5={ 0, 0, 50, 30, 100, 0 }\n");
    Stand({Fire, Water});
    // Moves the fire to (112, 344), about 402 px from the centre and so beyond the limit of 336.
    // The water stays on its spot 250 px away and counts as near.
    PieceOf(Fire)->Rect = Around({kCentre.x - 400.0f, kCentre.y - 40.0f}, kSpotSize);
    struct Expected
    {
        int32_t element;
        int32_t choice;
    };
    const Expected expected[] = {{Fire, AlchemyField::DistantOtherSide},
                                 {Water, AlchemyField::ClosePath}};
    std::vector<std::vector<Engine::Point>> paths;
    // The expected paths are worked out before the reaction starts, from where the pieces stand
    // now. Once they fly, their rects move and no longer give the starting points.
    for (const Expected& e : expected)
    {
        paths.emplace_back();
        field.MakeFlightPath(At(e.element), kCentre, e.choice, paths.back());
    }
    field.FirstChosen = PieceOf(Fire);
    field.SecondChosen = PieceOf(Water);
    field.SetState(AlchemyField::ReactionCheck);
    RunUntilStateChanges();
    ASSERT_EQ(field.State, AlchemyField::Reacting);
    for (size_t i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(expected[i].element);
        const Engine::BezierSpline& flight = PieceOf(expected[i].element)->Flight;
        ASSERT_EQ(flight.InputPoints.size(), paths[i].size());
        for (size_t k = 0; k < paths[i].size(); ++k)
        {
            EXPECT_NEAR(flight.InputPoints[k].x, paths[i][k].x, 0.01f) << k;
            EXPECT_NEAR(flight.InputPoints[k].y, paths[i][k].y, 0.01f) << k;
        }
        EXPECT_NEAR(flight.InputPoints.back().x, kCentre.x, 0.01f);
        EXPECT_NEAR(flight.InputPoints.back().y, kCentre.y, 0.01f);
        EXPECT_FLOAT_EQ(flight.StartTime, 0.0f);
        EXPECT_FLOAT_EQ(flight.EndTime, 1.0f);
    }
}

TEST_F(AlchemyPlayTest, ADeadEndRestartsTheLevelAndKeepsTheLog)
{
    // An entry from before the dead end. The restart throws away the level's pieces and progress,
    // but what the player has discovered must outlive it.
    AlchemyLog::LoggedKeys = {1002};
    Stand({Fire, Earth});
    EXPECT_FALSE(field.HasAnyReaction());
    field.SetState(AlchemyField::Settle);
    RunUntilStateChanges();
    EXPECT_EQ(field.State, AlchemyField::Restart);
    EXPECT_EQ(AlchemyLog::LoggedKeys, std::vector<int32_t>{1002});
    // The level is taken away before loading, so both calls below have to cope with having none.
    AlchemyData::CurrentLevel = nullptr;
    field.ClearPieces();
    field.LoadLevel();
    EXPECT_FALSE(field.HasAnyReaction()) << "no reactions without a current level";
}

TEST_F(AlchemyPlayTest, TheHintTakesThePresentPairClosestToTheFinalElement)
{
    struct Case
    {
        const char* what;
        std::vector<int32_t> pieces;
        int32_t unlockOfSecond;
        int32_t key;
    };
    // Mud is made from steam and earth, steam from fire and water. Key 3005 is the last step, 1002
    // the one before it. Where both pairs stand, the one nearer to the goal is given. Fire and
    // earth belong to no step of the recipe, and the answer is 0.
    const Case cases[] = {
        {"the recipe's first step when only its bases stand", {Fire, Water, Earth}, 0, 1002},
        {"the recipe's last step when its pair stands", {Steam, Earth, Fire, Water}, 0, 3005},
        {"the level is not asked about the pair", {Steam, Earth, Fire, Water}, 99, 3005},
        {"no pair of the recipe", {Fire, Earth}, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The unlock level differs from case to case, so the elements and reactions are built anew
        // instead of adding the same reactions a second time. The current level is set again after
        // the clearing.
        AlchemyData::Clear();
        for (const char* name : {"fire", "water", "earth", "air", "steam", "mud"})
        {
            AlchemyData::AddElement(static_cast<int32_t>(AlchemyData::ElementCount()) + 1, name);
        }
        AlchemyData::LoadText("<Reaction>\n{\nElement=steam\nChain={ fire, water }\n}\n"
                              "<Reaction>\n{\nElement=mud\nChain={ steam, earth }\nUnlockLevel=" +
                              std::to_string(c.unlockOfSecond) + "\n}\n");
        AlchemyData::CurrentLevel = &level;
        field.ClearPieces();
        field.LoadLevel();
        Stand(c.pieces);
        EXPECT_EQ(field.FindHintReaction(), c.key);
    }
}

TEST_F(AlchemyPlayTest, TheNextReactionActionDropsTheHintedPairAndIsSpentEvenWithoutOne)
{
    // Three uses, so that both an empty attempt and a successful one can be paid for and one is
    // left over.
    BoosterHost::Find(8)->Count = 3;
    Stand({Fire, Earth});
    field.SetBooster(8);
    field.ApplyBooster();
    EXPECT_EQ(field.State, AlchemyField::Waiting) << "no pair of the recipe: nothing happens";
    EXPECT_EQ(Pieces().size(), 2u);
    EXPECT_EQ(BoosterHost::Find(8)->Count, 2) << "yet it is spent";
    EXPECT_TRUE(SettingsWritten());
    // Compared with the totals saved in SetUp, since the statistics are global and need not start
    // at 0.
    EXPECT_EQ(TheStatistics().InGameActions[8], savedStatistics.InGameActions[8] + 1);
    EXPECT_EQ(TheStatistics().LevelActions[8], savedStatistics.LevelActions[8] + 1);
    EXPECT_EQ(TheLevelDesc.StatRecord.BoostersUsed, std::vector<int32_t>{8});

    // Adds the partner that was needed: fire and water are now the recipe's first step. The chosen
    // action is still 8, so it can be applied again at once.
    Stand({Water});
    field.ApplyBooster();
    // Dropping the pair enters the check with its 50 ms, and that wait is cut so that the action
    // shows its effect within the call. A normal drop would still be in the check here.
    EXPECT_EQ(field.State, AlchemyField::Reacting) << "state 7 entered, then its timeout forced";
    EXPECT_EQ(BoosterHost::Find(8)->Count, 1);
    EXPECT_EQ(TheStatistics().InGameActions[8], savedStatistics.InGameActions[8] + 2);
    EXPECT_EQ(TheLevelDesc.StatRecord.BoostersUsed, (std::vector<int32_t>{8, 8}));
    EXPECT_FALSE(PieceOf(Fire)->Dragging);
    EXPECT_EQ(field.Dragged, nullptr);
    EXPECT_EQ(field.HoverTarget, nullptr);
}

TEST_F(AlchemyPlayTest, TheNextReactionActionDropsAPairTheLevelRefusesAndItFails)
{
    // Fire and earth make air only from level 99 on; this is level 4.
    AlchemyData::LoadText("<Reaction>\n{\nElement=air\nChain={ fire, earth }\n"
                          "UnlockLevel=99\n}\n");
    // Changed after the level was loaded, and the hint follows it, as the key 1003 for fire and
    // earth shows.
    level.Tasks[0].FinalElement = Air;
    BoosterHost::Find(8)->Count = 1;
    Stand({Fire, Earth});
    ASSERT_EQ(field.FindHintReaction(), 1003);
    field.SetBooster(8);
    field.ApplyBooster();
    // The hint does not ask whether the level allows the reaction, but the check does. The pair is
    // dropped, refused and left standing, and the use is spent all the same.
    EXPECT_EQ(field.State, AlchemyField::NoReaction) << "the drop found no reaction";
    EXPECT_TRUE(Played("alch_no_reaction.ogg"));
    EXPECT_EQ(Pieces().size(), 2u);
    EXPECT_EQ(BoosterHost::Find(8)->Count, 0);
    RunUntilStateChanges();
    EXPECT_EQ(field.State, AlchemyField::Waiting);
}

// Rebuilding only the field left the moves used, and the next first reaction could run the limit
// out and end the level through the win sequence with its tasks undone. The restart action also
// resets the level's progress, as the automatic restart does.
TEST_F(AlchemyPlayTest, TheRestartActionStartsTheLevelAgainWithItsProgressReset)
{
    // Sets up a level under way: a task done, one move used and the second task current. Each of
    // the three must be back at its start after the action.
    Stand({Fire, Water});
    field.Tasks[0].Done = true;
    TheLevelDesc.SetMovesUsed(1);
    field.CurrentTask = 1;
    field.SetBooster(9);
    field.ApplyBooster();
    EXPECT_EQ(field.CurrentTask, 0);
    EXPECT_FALSE(field.Tasks[0].Done);
    EXPECT_EQ(TheLevelDesc.MovesUsed(), 0) << "the next reaction cannot end the level";
    EXPECT_EQ(field.State, AlchemyField::LevelGoal) << "the intro's timeout was forced";
    EXPECT_EQ(TheStatistics().InGameActions[9], savedStatistics.InGameActions[9] + 1);
}

TEST_F(AlchemyPlayTest, OtherActionsDoNothingHereAndOnlyTheGameActionsCount)
{
    Stand({Fire, Water});
    // None of these does anything on the field. Numbers up to 9 are still counted as used, so 3
    // and 7 raise their counters and 11 raises none.
    for (const int32_t action : {3, 7, 11})
    {
        SCOPED_TRACE(action);
        // A copy, not a reference, so it keeps the values from before the action. The loop below
        // compares every counter, which also shows that no other one has moved.
        const auto before = TheStatistics().InGameActions;
        field.SetBooster(action);
        field.ApplyBooster();
        EXPECT_EQ(field.State, AlchemyField::Waiting);
        EXPECT_EQ(Pieces().size(), 2u);
        const bool counted = action <= 9;
        for (size_t id = 0; id < before.size(); ++id)
        {
            EXPECT_EQ(TheStatistics().InGameActions[id],
                      before[id] + (counted && id == static_cast<size_t>(action) ? 1 : 0));
        }
    }
}

TEST_F(AlchemyPlayTest, TutorialKeysNumberStepsByTaskAndOnlyActionStepsAdvanceOnAnAction)
{
    Tutorials::Parse(Engine::DescNode("Tutorial1={ text }\nTutorial2={ touchaction, 8 }\n"));
    Tutorials::Start({2, 1});
    field.CurrentTask = 0;
    // The number is made of two digits, the task counted from 1 and the step counted from 1. The
    // first task's first step is 11, the second task's first step 21 and its second step 22.
    EXPECT_EQ(field.GetTutorialKey(), GameTextures::TutorialPictureName(11));
    field.CurrentTask = 1;
    EXPECT_EQ(field.GetTutorialKey(), GameTextures::TutorialPictureName(21));
    // The argument tells whether an action was the cause. A text step ignores that and waits for a
    // plain advance, while the step for action 8 is finished by it.
    field.AdvanceTutorial(true);
    EXPECT_EQ(Tutorials::CurrentStepIndex(), 0) << "a text step stays on an action";
    field.AdvanceTutorial(false);
    EXPECT_EQ(Tutorials::CurrentStepIndex(), 1);
    EXPECT_EQ(field.GetTutorialKey(), GameTextures::TutorialPictureName(22));
    field.AdvanceTutorial(true);
    EXPECT_FALSE(Tutorials::HasCurrentStep()) << "an action step advances";
}

// The shipped first alchemy tutorial played by the gestures its texts name, read from the level
// and the texts together: "Pick up the fire" presses it, and the player keeps holding it or lets
// it go; "drop it on the water" carries the fire still held onto the water, "tap the water" is
// the way on once it was let go (the step picks no other element); "Tap the book" is the log's
// button, which the touch closing the steam's popup leaves waiting. Each gesture ends its step,
// and fire and water react.
TEST_F(AlchemyPlayTest, TheFirstAlchemyTutorialTakesTheGestureEachOfItsTextsNames)
{
    // Hides the fixture's member of the same name inside this test. It holds the text of the
    // shipped level file, of which just the tutorial block is used; the pieces come from Stand.
    const Engine::DescNode level(Engine::Testing::ReadSourceFile("content/levels/alchemy004.lvl"));
    std::map<std::string, std::string> texts;
    std::istringstream lines(Engine::Testing::ReadSourceFile("content/tutorial.txt"));
    for (std::string line; std::getline(lines, line);)
    {
        // Lines without an equals sign and lines that begin with a comment mark are skipped. The
        // part before the first equals sign is the key; any later one stays in the text.
        if (const size_t eq = line.find('='); eq != std::string::npos && line.rfind("//", 0) != 0)
        {
            // A line break of the bubble reads as a blank.
            texts[line.substr(0, eq)] =
                std::regex_replace(line.substr(eq + 1), std::regex("\\\\n"), " ");
        }
    }
    const std::map<std::string, int32_t> elements = {
        {"fire", Fire}, {"water", Water}, {"earth", Earth}};
    // The three patterns are the wordings this test understands, and each captures the element it
    // names. The last one lists the elements so that it does not take a tap on something else for
    // a tap on a piece. A new wording in the text file ends in the FAIL below.
    const std::regex pick("Pick up the (\\w+)");
    const std::regex drop("drop it on the (\\w+)");
    const std::regex tap("tap the (fire|water|earth)");
    for (const bool held : {true, false})
    {
        SCOPED_TRACE(held ? "the picked piece held" : "the picked piece let go");
        field.ClearPieces();
        field.LoadLevel();
        field.State = AlchemyField::Waiting;
        Stand({Fire, Water, Earth});
        Engine::ForEachBlock(level, "<Tutorial>",
                             [](const Engine::DescNode& tutorial) { Tutorials::Parse(tutorial); });
        Tutorials::Start({4, 1});
        ASSERT_EQ(Tutorials::Steps().size(), 3u);
        bool holding = false;
        // Ends when the tutorial runs out of steps. It cannot run forever: each pass has to move
        // on by exactly one step, or the ASSERT at its end leaves the test.
        while (Tutorials::HasCurrentStep())
        {
            const int32_t index = Tutorials::CurrentStepIndex();
            // Built like the field's own tutorial key for the first task, with 11 for step 0, 12
            // for step 1 and so on.
            const std::string key = "alchemy004_tutorial" + std::to_string(11 + index);
            ASSERT_EQ(texts.count(key), 1u) << key;
            const std::string& text = texts[key];
            SCOPED_TRACE(text);
            std::smatch named;
            if (std::regex_search(text, named, pick))
            {
                const Engine::Point at = At(elements.at(named[1]));
                field.OnTouchDown(at.x, at.y);
                holding = held;
                if (!held)
                {
                    field.OnTouchUp(at.x, at.y);
                }
            }
            else if (holding && std::regex_search(text, named, drop))
            {
                ASSERT_NE(field.Dragged, nullptr) << "the piece picked up is held";
                const Engine::Point to = At(elements.at(named[1]));
                field.OnTouchMove(to.x + 10.0f, to.y + 10.0f);
                field.OnTouchUp(to.x + 10.0f, to.y + 10.0f);
                holding = false;
                EXPECT_EQ(field.State, AlchemyField::ReactionCheck) << "the two react";
            }
            else if (std::regex_search(text, named, tap))
            {
                const Engine::Point at = At(elements.at(named[1]));
                field.OnTouchDown(at.x, at.y);
                field.OnTouchUp(at.x, at.y);
                EXPECT_EQ(field.State, AlchemyField::ReactionCheck) << "the two react";
            }
            else if (text.find("Tap the book") != std::string::npos)
            {
                // The touch that closes the steam's popup keeps the step for the log's button.
                field.OnTouchDown(kCentre.x, kCentre.y);
                ASSERT_EQ(Tutorials::CurrentStepIndex(), index);
                EXPECT_FALSE(Tutorials::CurrentStep()->LocksAlchemyLogButton());
                Tutorials::NextStep();
            }
            else
            {
                FAIL() << key << " names no gesture this test knows";
            }
            ASSERT_EQ(Tutorials::CurrentStepIndex(), index + 1) << "the gesture ends its step";
        }
    }
}

TEST_F(AlchemyPlayTest, TheFieldDarkensToSixTenthsBehindATutorialTextAndClearsAfter)
{
    Tutorials::Parse(Engine::DescNode("FadeField=1\nTutorial1={ text }\n"));
    Tutorials::Start({2, 1});
    // The timer runs from 200 down to 0. With a text shown the darkness is 0.6 * (1 - timer /
    // 200), after it 0.6 * timer / 200, so 100 gives 0.3 both ways. The goal hides it once the
    // fade is over, but does not cut off a fade still running.
    struct Case
    {
        const char* what;
        bool shown;
        int32_t state;
        float timer;
        float alpha;
    };
    const Case cases[] = {
        {"fading in", true, AlchemyField::Waiting, 200.0f, 0.0f},
        {"half way in", true, AlchemyField::Waiting, 100.0f, 0.3f},
        {"fully dark", true, AlchemyField::Waiting, 0.0f, 0.6f},
        {"no darkening in the goal once faded", true, AlchemyField::LevelGoal, 0.0f, 0.0f},
        {"still fading in during the goal", true, AlchemyField::LevelGoal, 100.0f, 0.3f},
        {"half way out", false, AlchemyField::Waiting, 100.0f, 0.3f},
        {"faded out", false, AlchemyField::Waiting, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The reset takes the tutorial away for good, and nothing here starts it again. The rows
        // without a text therefore have to come last.
        if (!c.shown)
        {
            Tutorials::Reset();
        }
        field.State = c.state;
        field.DimTimer = c.timer;
        EXPECT_NEAR(field.GetDimAlpha(), c.alpha, 1e-5f);
    }
}

// The darkening over the 200 ms period of two text steps shown one after the other: with the
// field fading it fades in once and stays; without, each step's text darkens the field at once
// and it only fades out, the step still current.
TEST_F(AlchemyPlayTest, WithoutFadeFieldEachStepsDarkeningOnlyFadesOut)
{
    // Each list is the darkness at four moments after the text appears. With fading, the second
    // step starts at 0.6, as the field is already dark; without it, both steps go through the same
    // values from 0.6 down to 0.
    struct Case
    {
        const char* fadeField;
        // At 0, 100, 200 and 400 ms after each step's text.
        float first[4];
        float second[4];
    };
    const Case cases[] = {
        {"1", {0.0f, 0.3f, 0.6f, 0.6f}, {0.6f, 0.6f, 0.6f, 0.6f}},
        {"0", {0.6f, 0.3f, 0.0f, 0.0f}, {0.6f, 0.3f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string("FadeField=") + c.fadeField);
        Tutorials::Parse(Engine::DescNode(std::string("FadeField=") + c.fadeField +
                                          "\nTutorial1={ text }\nTutorial2={ text }\n"));
        Tutorials::Start({2, 1});
        // The case before may have left a fade running, and this one has to begin with none.
        field.DimTimer = 0.0f;
        // The two arrays decay to pointers here, so comparing with c.first tells which of the two
        // steps is being played.
        for (const float* alphas : {c.first, c.second})
        {
            SCOPED_TRACE(alphas == c.first ? "first step" : "second step");
            field.ShowTutorialText();
            // Waiting times between the checks, not moments: 0, 100, 100 and 200 ms add up to the
            // 0, 100, 200 and 400 of the expected values.
            const float waits[4] = {0.0f, 100.0f, 100.0f, 200.0f};
            for (int i = 0; i < 4; ++i)
            {
                Frame(waits[i]);
                EXPECT_NEAR(field.GetDimAlpha(), alphas[i], 1e-5f) << i;
            }
            ASSERT_TRUE(Tutorials::HasCurrentStep());
            Tutorials::NextStep();
        }
    }
}

// Once faded in, a shown step keeps the field dark in every state but the intro, the goal, the
// state after it, the task intro and the showing of the pieces.
TEST_F(AlchemyPlayTest, AFadedInTutorialDarkensEveryStateButTheLevelsOpening)
{
    Tutorials::Parse(Engine::DescNode("FadeField=1\nTutorial1={ text }\n"));
    Tutorials::Start({2, 1});
    const std::set<int32_t> opening = {AlchemyField::Intro, AlchemyField::LevelGoal,
                                       AlchemyField::GoalLeft, AlchemyField::TaskIntro,
                                       AlchemyField::ShowPieces};
    // No fade is running, so the answer depends on the state and on the step being current.
    field.DimTimer = 0.0f;
    for (int32_t state = 0; state < AlchemyField::StateCount; ++state)
    {
        field.State = state;
        EXPECT_FLOAT_EQ(field.GetDimAlpha(), opening.contains(state) ? 0.0f : 0.6f) << state;
    }
}

TEST_F(AlchemyPlayTest, ThePopupDarkeningFadesInOverTheReloadPeriodAndOutAfter)
{
    // In the two popup states the darkness grows, 0.6 * (1 - timer / 200); in the others listed it
    // is what remains of it, 0.6 * timer / 200. The fade out is not tied to the closing states:
    // whatever state comes next finishes it, as settling with 100 ms left and 0.3 shows.
    struct Case
    {
        int32_t state;
        float timer;
        float alpha;
    };
    const Case cases[] = {
        {AlchemyField::NewElementPopup, 200.0f, 0.0f},
        {AlchemyField::NewElementPopup, 0.0f, 0.6f},
        {AlchemyField::TaskCompletePopup, 100.0f, 0.3f},
        {AlchemyField::NewElementClosing, 0.0f, 0.0f},
        {AlchemyField::TaskCompleteClosing, 200.0f, 0.6f},
        {AlchemyField::WinSequence, 0.0f, 0.0f},
        {AlchemyField::WinSequence, 100.0f, 0.3f},
        {AlchemyField::Settle, 100.0f, 0.3f},
        {AlchemyField::Settle, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.state << " at " << c.timer);
        field.State = c.state;
        field.PopupTimer = c.timer;
        EXPECT_NEAR(field.GetPopupAlpha(), c.alpha, 1e-5f);
    }
}

TEST_F(AlchemyPlayTest, ACompletedTaskFliesAlongTheRightEdgeInPortraitAndTheBottomInLandscape)
{
    // The screen size is global and decides which way the piece takes. It is kept here and written
    // back after the last case.
    const float savedW = Engine::Graphics::ScreenWidth;
    const float savedH = Engine::Graphics::ScreenHeight;
    const Engine::Rect& r = field.FieldRect;
    struct Case
    {
        float w;
        float h;
        std::vector<Engine::Point> middle;
    };
    const Case cases[] = {
        {768.0f, 1024.0f, {{r.x1, (r.y0 + r.y1) / 2}, {r.x1, r.y0}}},
        {1024.0f, 768.0f, {{(r.x0 + r.x1) / 2, r.y1}, {r.x0, r.y1}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.w);
        Engine::Graphics::ScreenWidth = c.w;
        Engine::Graphics::ScreenHeight = c.h;
        field.ClearPieces();
        field.LoadLevel();
        Stand({Steam});
        field.CompleteTask();
        const auto& points = PieceOf(Steam)->Flight.InputPoints;
        // The spot the piece stands on, two points on the field's edge and the place for the first
        // task's goal. Both middle points lie on the field's border, so the flight goes round the
        // spots instead of across them.
        ASSERT_EQ(points.size(), 4u);
        EXPECT_EQ(points[0].x, CentreOf(field.Spots[0]).x);
        for (size_t k = 0; k < 2; ++k)
        {
            EXPECT_EQ(points[k + 1].x, c.middle[k].x);
            EXPECT_EQ(points[k + 1].y, c.middle[k].y);
        }
        const Engine::Point mount = CentreOf(field.GoalMount(0));
        EXPECT_EQ(points[3].x, mount.x);
        EXPECT_EQ(points[3].y, mount.y);
    }
    Engine::Graphics::ScreenWidth = savedW;
    Engine::Graphics::ScreenHeight = savedH;
}

TEST_F(AlchemyPlayTest, TheFinalPiecesGatherAtTheCentreSideBySideOrOnACircle)
{
    // With one task the piece goes to the centre itself. Two stand one piece width to its left and
    // right, four on a circle of that radius, starting at the left and going over the top: 372,
    // 512, 652 and 512 as x values.
    struct Case
    {
        size_t tasks;
        std::vector<Engine::Point> ends;
    };
    // The first task's final piece is a spot wide.
    const float w = kSpotSize;
    const Case cases[] = {
        {1, {kCentre}},
        {2, {{kCentre.x - w, kCentre.y}, {kCentre.x + w, kCentre.y}}},
        {4,
         {{kCentre.x - w, kCentre.y},
          {kCentre.x, kCentre.y - w},
          {kCentre.x + w, kCentre.y},
          {kCentre.x, kCentre.y + w}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tasks);
        field.ClearPieces();
        // Resized directly in the field, since just the number of tasks matters here. The first
        // task needs a real piece, because the distances are measured by its width.
        field.Tasks.resize(c.tasks);
        field.CurrentTask = 0;
        Stand({Mud});
        std::vector<Engine::Point> ends;
        field.WinEndPoints(ends);
        ASSERT_EQ(ends.size(), c.ends.size());
        for (size_t i = 0; i < ends.size(); ++i)
        {
            EXPECT_NEAR(ends[i].x, c.ends[i].x, 0.01f);
            EXPECT_NEAR(ends[i].y, c.ends[i].y, 0.01f);
        }
    }
}

// The win sequence flies only the final pieces that were made, not every task's newest piece as if
// won; the level-end hand-over skips a task whose final piece was not made too
// (AlchemyPlayTest.TheLevelEndHandsOnlyDoneFinalPiecesToTheCarriedEffects).
TEST_F(AlchemyPlayTest, TheWinBringsBackOnlyDoneFinalPiecesAndTheSecondWaitsOnItsMount)
{
    // Stand fills the current task, so the second task is made current for a moment to give it its
    // final piece. The first task keeps an empty list and must be passed over without its newest
    // piece being asked for.
    field.CurrentTask = 1;
    Stand({Mud});
    field.CurrentTask = 0;
    field.Tasks[1].Done = true;
    ASSERT_TRUE(field.Tasks[0].Pieces.empty());
    field.PlayWinSequence();
    const AlchemyElement& second = *field.Tasks[1].Pieces.back();
    // The first three of the six points are the same place, the piece's mount. Repeating a point
    // is what keeps the piece there while time already runs, so it leaves later than the first one
    // would.
    ASSERT_EQ(second.Flight.InputPoints.size(), 6u);
    const Engine::Point mount = CentreOf(field.GoalMount(1));
    for (size_t k = 0; k < 3; ++k)
    {
        EXPECT_EQ(second.Flight.InputPoints[k].x, mount.x);
        EXPECT_EQ(second.Flight.InputPoints[k].y, mount.y);
    }
    EXPECT_FLOAT_EQ(second.EndScale, 1.5f);
}

TEST_F(AlchemyPlayTest, ThePopupLandsItsPieceAndItsClosingWaitsForThePiecesNextUpdate)
{
    Stand({Fire, Steam});
    AlchemyElement& steam = *PieceOf(Steam);
    // Gives the piece a flight, so that the popup has something to cut short. The popup shows its
    // piece at full size and at rest.
    field.PlacePiece(steam);
    ASSERT_TRUE(steam.Flies());
    field.ShowPopup();
    EXPECT_FALSE(steam.Flies());
    EXPECT_FLOAT_EQ(steam.Scale, 1.0f);
    EXPECT_TRUE(Played("alch_congratulation_start.ogg"));
    field.HidePopup();
    // The closing animation is just noted here and taken up in the piece's next update, so right
    // after the call the piece still shows its former animation. The fire's -1 means that nothing
    // is waiting for it.
    EXPECT_EQ(steam.Animator->PendingState, ElementAnimator::CongratulationDeactivate);
    EXPECT_FALSE(steam.Animator->PendingLoop);
    EXPECT_NE(steam.Animator->AnimationState, ElementAnimator::CongratulationDeactivate);
    EXPECT_TRUE(Played("alch_congratulation_stop.ogg"));
    EXPECT_EQ(PieceOf(Fire)->Animator->PendingState, -1) << "only the newest piece";
}

TEST_F(AlchemyPlayTest, TheLevelEndHandsOnlyDoneFinalPiecesToTheCarriedEffects)
{
    // Each of the two tasks gets one piece, the steam in the first and the mud in the second, and
    // just the first is marked as done. That makes the difference between the two visible within
    // one call.
    Stand({Steam});
    field.Tasks[0].Done = true;
    field.CurrentTask = 1;
    Stand({Mud});
    field.SetState(AlchemyField::LevelEndEffect);
    const AlchemyElement& carried = *field.Tasks[0].Pieces.back();
    const AlchemyElement& kept = *field.Tasks[1].Pieces.back();
    // The effect takes the animation over from the piece, so that it can go on after the field is
    // gone. From then on the piece has nothing left to draw, and code that runs later has to
    // expect the null.
    EXPECT_EQ(carried.Animator->Animation, nullptr) << "handed to the effect";
    EXPECT_FLOAT_EQ(carried.Scale, 1.5f);
    EXPECT_NE(kept.Animator->Animation, nullptr) << "its task is not done";
    EXPECT_FLOAT_EQ(kept.Scale, 1.0f);
    std::vector<IntersceneFX*> effects;
    GameFX::CollectIntersceneFX(effects);
    EXPECT_EQ(effects.size(), 2u) << "the carried piece and the level-end glow";
}

namespace
{

// One text as drawn: its outline (with its offset copy) and then its glyphs.
struct DrawnText
{
    size_t glyphs;
    Engine::Rect bounds;
    bool outlined;
};

// Draws popups with a fixture font and very short texts, and reads the result back from the draws
// that the recording renderer has collected.
class AlchemyPopupDrawTest : public AlchemyPlayTest
{
protected:
    void SetUp() override
    {
        AlchemyPlayTest::SetUp();
        const std::string font = Engine::Testing::ReadFixture("fonts/fixture.fnt");
        for (int i = 0; i < 2; ++i)
        {
            Engine::FontManager::Fonts.push_back(std::make_unique<Engine::Font>());
            Engine::FontManager::Fonts.back()->Load(font);
        }
        Engine::FontManager::Loaded = true;
        Engine::FontManager::CurrentFont = 0;
        Engine::TextureManager::GetOrCreate("fixture_0.png")->glId = 5;
        // The lengths tell the texts apart, as the draws hold glyphs and not characters: the
        // caption for a new element has three, the one for a finished task two. The piece's name
        // has two as well, but it is drawn first.
        Engine::StringTable::Set("ae_steam", u"Va");
        Engine::StringTable::Set("alchemy_new_element", u"aAa");
        Engine::StringTable::Set("alchemy_task_complete", u"nn");
    }

    void TearDown() override
    {
        // The strings and fonts are global, and the other tests expect to find none of them.
        Engine::StringTable::Clear();
        Engine::FontManager::DeleteAll();
        AlchemyPlayTest::TearDown();
    }

    static bool IsCaptionOutline(const Engine::Vertex& v)
    {
        // The outline's colour is what marks a text among the draws. Alpha is left out of the
        // comparison, so a fading text would still be found.
        return v.color[0] == 183 && v.color[1] == 44 && v.color[2] == 0;
    }

    // Splits the draws into skeleton batches and texts: a text is an outline draw followed by
    // its glyphs.
    void Split(size_t& skeletons, std::vector<DrawnText>& texts) const
    {
        const auto& draws = scope.renderer.draws;
        skeletons = 0;
        for (size_t i = 0; i < draws.size(); ++i)
        {
            // An outline as the very last draw has no glyphs after it and is counted with the
            // skeletons, which also keeps the access below inside the list.
            if (!IsCaptionOutline(draws[i].vertices[0]) || i + 1 == draws.size())
            {
                ++skeletons;
                continue;
            }
            // Moves on to the glyph draw, so that the loop does not look at it again as a draw of
            // its own. The outline is then found at i - 1.
            const auto& glyphs = draws[++i].vertices;
            Engine::Rect box{glyphs[0].x, glyphs[0].y, glyphs[0].x, glyphs[0].y};
            for (const Engine::Vertex& v : glyphs)
            {
                box = {std::min(box.x0, v.x), std::min(box.y0, v.y), std::max(box.x1, v.x),
                       std::max(box.y1, v.y)};
            }
            // A glyph is two triangles, so six vertices.
            texts.push_back(
                {glyphs.size() / 6, box, draws[i - 1].vertices.size() == 2 * glyphs.size()});
        }
    }
};

TEST_F(AlchemyPopupDrawTest, ThePopupShowsThePieceItsNameAndTheCaptionOfItsKind)
{
    struct Case
    {
        // The enum keyword is needed because AlchemyField also has a data member called State,
        // which hides the type of that name.
        enum AlchemyField::State state;
        size_t captionGlyphs;
        size_t pieceDraws;
    };
    // While a popup closes, its piece is drawn twice, hence the 2 in the closing rows. The caption
    // stays the same from opening to closing, so each kind of popup has one glyph count in both of
    // its states.
    const Case cases[] = {
        {AlchemyField::NewElementPopup, 3, 1},
        {AlchemyField::NewElementClosing, 3, 2},
        {AlchemyField::TaskCompletePopup, 2, 1},
        {AlchemyField::TaskCompleteClosing, 2, 2},
    };
    // The order matters: the steam is placed last and is the newest piece, so the fire must not
    // add a draw.
    Stand({Fire, Steam});
    AlchemyElement& steam = *PieceOf(Steam);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.state));
        field.State = c.state;
        // The draws pile up over the cases, so they are emptied right before the one call that is
        // looked at.
        scope.renderer.draws.clear();
        field.DrawPopups();
        size_t skeletons = 0;
        std::vector<DrawnText> texts;
        Split(skeletons, texts);
        EXPECT_EQ(skeletons, c.pieceDraws) << "the newest piece only, again while it closes";
        ASSERT_EQ(texts.size(), 2u) << "the name and the caption";
        EXPECT_EQ(texts[0].glyphs, 2u) << "the piece's name";
        const Engine::Rect name = steam.Animator->GetSlotRect("rect_fullscreen_name");
        EXPECT_NEAR((texts[0].bounds.x0 + texts[0].bounds.x1) * 0.5f, (name.x0 + name.x1) * 0.5f,
                    2.0f);
        const DrawnText& caption = texts[1];
        EXPECT_EQ(caption.glyphs, c.captionGlyphs);
        EXPECT_TRUE(caption.outlined) << "outline and its offset copy";
        const Engine::Rect k = steam.Animator->GetSlotRect("rect_cover_text");
        EXPECT_NEAR((caption.bounds.x0 + caption.bounds.x1) * 0.5f, (k.x0 + k.x1) * 0.5f, 2.0f);
        // The largest scale that fits: the caption fills the slot's height or its width.
        const float height = (caption.bounds.y1 - caption.bounds.y0) / (k.y1 - k.y0);
        // Both ratios are measured against the slot, and the larger one is the side that limits
        // the scale. The width may exceed the slot by one percent for rounding, and at least one
        // side has to fill more than 0.6 of it.
        const float width = (caption.bounds.x1 - caption.bounds.x0) / (k.x1 - k.x0);
        EXPECT_LE(width, 1.01f);
        EXPECT_GT(std::max(width, height), 0.6f) << "not drawn at a small fixed size";
    }
}

} // namespace
