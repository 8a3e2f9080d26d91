/*
 * Checks that analytics calls reach the registered listeners in order, and that moments of play
 * map to numbered funnel steps. Listeners are kept as pointers in one shared list, to which the
 * fixture's recording listener already belongs when a test begins. A test makes the calls and
 * compares the text lines each listener recorded. The funnel test does the same from a table: each
 * row names a trigger, a level and a count, Fire turns it into the matching Funnel call, and the
 * recorded line must show the expected step or nothing at all.
 */
#include "game/profile/ProgressFunnel.h"
#include "game/profile/StatsTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace
{

using StatsTesting::RecordingAnalyticsListener;

// Adds nothing to its base; it only gives these tests a suite name of their own.
class AnalyticsTest : public StatsTesting::StatsTest
{
};

TEST_F(AnalyticsTest, WithoutListenersInitStillSetsItsFlag)
{
    // Removes the fixture's own listener, so the calls below run over an empty list and must
    // simply do nothing.
    Analytics::Listeners().clear();
    Analytics::Init();
    Analytics::OnAppStart();
    Analytics::OnLevelEnd(LevelId{3, 0}, 2, false);
    EXPECT_TRUE(Analytics::Initialized);

    // A listener added afterwards is never initialised.
    Analytics::Listeners().push_back(&listener);
    // The flag is already set, so this call sends nothing and the recorded lines start with
    // "AppStart".
    Analytics::Init();
    Analytics::OnAppStart();
    EXPECT_EQ(listener.calls, std::vector<std::string>{"AppStart"});
}

// Two listeners are registered and must end up with identical records, which shows that each event
// goes to both and in the order of the calls.
TEST_F(AnalyticsTest, ListenersReceiveARunInOrder)
{
    RecordingAnalyticsListener second;
    Analytics::Listeners().push_back(&second);

    Analytics::Init();
    Analytics::OnAppStart();
    // A repeated Init is ignored: "Initialize" is expected once, before "AppStart".
    Analytics::Init();
    Analytics::OnGameSessionStarted(4);
    Analytics::OnCurrentLevel(LevelId{7, 0});
    // The purchase event takes its level from this global context, so it must be set before the
    // call. The expected line therefore shows (6,1) and not the current level (7,0).
    ThePurchaseContext = PurchaseContext{LevelId{6, 1}, 1, 3};
    Analytics::OnPurchaseStarted("gems_small");
    // Places and reasons are sent as plain numbers. RefillLives arrives as 2 and, in the next
    // call, Timer arrives as 13, so renumbering either enum changes what is reported.
    Analytics::OnCurrencySpent(30, 20, static_cast<int>(SpendPlace::RefillLives), 0, LevelId{7, 0});
    Analytics::OnResourceGained(2, 5, static_cast<int>(GainReason::Timer), LevelId{7, 0});
    Analytics::BroadcastSessionFinished(SessionFinishedEvent{LevelId{7, 0}, 4, 610, 3, 2, 32});
    Analytics::BroadcastAppExit();

    const std::vector<std::string> expected = {
        "Initialize",
        "AppStart",
        "SessionStarted 4",
        "CurrentLevel (7,0)",
        "PurchaseStarted gems_small 0 0 (6,1) 1 3",
        "SpendMoney 30 20 2 0 (7,0)",
        "ResourceGained 2 5 13 (7,0)",
        "SessionFinished (7,0) 4 610 3 2 32",
        "AppExit",
    };
    EXPECT_EQ(listener.calls, expected);
    EXPECT_EQ(second.calls, expected);
}

// The copy protects the caller, not the listeners from each other. One copy is made for the event
// and handed to them in turn, so the caller's record keeps "level004.lvl" while the listener after
// the meddler reports "changed".
TEST_F(AnalyticsTest, LevelEventsCarryTheirOwnCopyOfTheRecord)
{
    // A listener that changes the record it gets must not change what the next one sees.
    struct Meddler : RecordingAnalyticsListener
    {
        void OnInGameAction(const SessionRecord& record, int, bool) override
        {
            const_cast<SessionRecord&>(record).LevelName = "changed";
        }
    } meddler;
    // Goes to the front so that it is called before the fixture's listener; at the end of the list
    // its change would not show.
    Analytics::Listeners().insert(Analytics::Listeners().begin(), &meddler);
    SessionRecord record;
    record.LevelName = "level004.lvl";
    // A used booster reaches the listeners as OnInGameAction, with the id 5 and the flag written
    // as 1.
    Analytics::OnBoosterUsed(record, 5, true);
    EXPECT_EQ(record.LevelName, "level004.lvl");
    EXPECT_EQ(listener.calls, std::vector<std::string>{"InGameAction changed@0 5 1"});
}

// A broadcast goes to the listeners that were registered when it began. The one added from inside
// a callback gets nothing from that event but does receive the next.
TEST_F(AnalyticsTest, ListenerAddedDuringABroadcastWaitsForTheNext)
{
    struct Adder : RecordingAnalyticsListener
    {
        RecordingAnalyticsListener* late = nullptr;
        void OnAppExit() override
        {
            RecordingAnalyticsListener::OnAppExit();
            Analytics::Listeners().push_back(late);
        }
    } adder;
    RecordingAnalyticsListener late;
    adder.late = &late;
    // Replaces the whole list, so the fixture's listener is out and the adder alone receives the
    // exit event.
    Analytics::Listeners() = {&adder};
    Analytics::BroadcastAppExit();
    EXPECT_TRUE(late.calls.empty());
    Analytics::OnTotalPlayTime(60);
    EXPECT_EQ(late.calls, std::vector<std::string>{"TotalPlayTime 60"});
}

// Each value selects one Funnel call in Fire.
enum class Trigger
{
    MapPressed,
    PlayPressed,
    Started,
    Tutorial,
    Moves,
    Reactions,
    Ended,
    MapSequence,
};

// One row of the table below: what happens, on which level, and the step number that must be sent
// for it.
struct FunnelCase
{
    Trigger trigger;
    LevelId level;
    // Used only by Tutorial, Moves and Reactions; the other triggers ignore it and their rows hold
    // 0. Tutorial counts start at 0, so level (4,0) with 0 to 5 gives steps 48 to 53. Moves and
    // Reactions start at 1, so on level (1,0) moves 1 to 4 give steps 3, 5, 7 and 8, while 0 and 5
    // send nothing.
    int count;
    // -1: nothing is sent.
    int step;
};

// There is no default branch, so a compiler that warns about unhandled enum values can point out a
// trigger added without a call here.
void Fire(const FunnelCase& c)
{
    switch (c.trigger)
    {
    case Trigger::MapPressed:
        return Funnel::OnMapLevelPressed(c.level);
    case Trigger::PlayPressed:
        return Funnel::OnSelectBoosterPlay(c.level);
    case Trigger::Started:
        return Funnel::OnLevelStart(c.level);
    case Trigger::Tutorial:
        return Funnel::OnTutorialAction(c.count, c.level);
    case Trigger::Moves:
        return Funnel::OnFieldStateLeave(c.count, c.level);
    case Trigger::Reactions:
        return Funnel::OnAlchemyStateLeave(c.count, c.level);
    case Trigger::Ended:
        return Funnel::OnLevelEnd(c.level);
    case Trigger::MapSequence:
        return Funnel::OnMapSequenceStep(c.level);
    }
}

using T = Trigger;
// clang-format off
const FunnelCase kFunnel[] = {
    {T::Started, {1, 0}, 0, 2}, {T::Moves, {1, 0}, 1, 3}, {T::Tutorial, {1, 0}, 0, 4},
    {T::Moves, {1, 0}, 2, 5}, {T::Tutorial, {1, 0}, 1, 6}, {T::Moves, {1, 0}, 3, 7},
    {T::Moves, {1, 0}, 4, 8}, {T::Ended, {1, 0}, 0, 9}, {T::MapSequence, {1, 0}, 0, 10},
    {T::Started, {1, 1}, 0, 11}, {T::Tutorial, {1, 1}, 0, 12}, {T::Tutorial, {1, 1}, 1, 13},
    {T::Reactions, {1, 1}, 1, 14}, {T::Reactions, {1, 1}, 2, 15}, {T::Reactions, {1, 1}, 3, 16},
    {T::Reactions, {1, 1}, 4, 17}, {T::Ended, {1, 1}, 0, 18}, {T::MapSequence, {1, 1}, 0, 19},
    {T::MapPressed, {2, 0}, 0, 20}, {T::PlayPressed, {2, 0}, 0, 21}, {T::Started, {2, 0}, 0, 22},
    {T::Ended, {2, 0}, 0, 23},
    {T::MapPressed, {2, 1}, 0, 24}, {T::Started, {2, 1}, 0, 25}, {T::Reactions, {2, 1}, 1, 26},
    {T::Reactions, {2, 1}, 2, 27}, {T::Reactions, {2, 1}, 3, 28}, {T::Reactions, {2, 1}, 4, 29},
    {T::Ended, {2, 1}, 0, 30}, {T::MapSequence, {2, 1}, 0, 31},
    {T::MapPressed, {3, 0}, 0, 32}, {T::PlayPressed, {3, 0}, 0, 33}, {T::Started, {3, 0}, 0, 34},
    {T::Tutorial, {3, 0}, 0, 35}, {T::Ended, {3, 0}, 0, 36},
    {T::MapPressed, {3, 1}, 0, 37}, {T::Started, {3, 1}, 0, 38}, {T::Tutorial, {3, 1}, 0, 39},
    {T::Reactions, {3, 1}, 1, 40}, {T::Reactions, {3, 1}, 2, 41}, {T::Reactions, {3, 1}, 3, 42},
    {T::Ended, {3, 1}, 0, 43}, {T::MapSequence, {3, 1}, 0, 44},
    {T::MapPressed, {4, 0}, 0, 45}, {T::PlayPressed, {4, 0}, 0, 46}, {T::Started, {4, 0}, 0, 47},
    {T::Tutorial, {4, 0}, 0, 48}, {T::Tutorial, {4, 0}, 1, 49}, {T::Tutorial, {4, 0}, 2, 50},
    {T::Tutorial, {4, 0}, 3, 51}, {T::Tutorial, {4, 0}, 4, 52}, {T::Tutorial, {4, 0}, 5, 53},
    {T::Ended, {4, 0}, 0, 54},
    {T::MapPressed, {5, 0}, 0, 55}, {T::PlayPressed, {5, 0}, 0, 56}, {T::Started, {5, 0}, 0, 57},
    {T::Ended, {5, 0}, 0, 58},
    {T::MapPressed, {5, 1}, 0, 59}, {T::Started, {5, 1}, 0, 60}, {T::Tutorial, {5, 1}, 0, 61},
    {T::Reactions, {5, 1}, 1, 62}, {T::Reactions, {5, 1}, 2, 63}, {T::Reactions, {5, 1}, 3, 64},
    {T::Ended, {5, 1}, 0, 65}, {T::MapSequence, {5, 1}, 0, 66},
    {T::MapPressed, {6, 0}, 0, 67}, {T::PlayPressed, {6, 0}, 0, 68}, {T::Started, {6, 0}, 0, 69},
    {T::Tutorial, {6, 0}, 0, 70}, {T::Tutorial, {6, 0}, 1, 71}, {T::Tutorial, {6, 0}, 2, 72},
    {T::Ended, {6, 0}, 0, 73},
    {T::MapPressed, {7, 0}, 0, 74}, {T::PlayPressed, {7, 0}, 0, 75}, {T::Started, {7, 0}, 0, 76},
    {T::Ended, {7, 0}, 0, 77},
    {T::MapPressed, {8, 0}, 0, 78}, {T::PlayPressed, {8, 0}, 0, 79}, {T::Started, {8, 0}, 0, 80},
    {T::Ended, {8, 0}, 0, 81},
    {T::MapPressed, {8, 1}, 0, 82}, {T::Started, {8, 1}, 0, 83}, {T::Reactions, {8, 1}, 1, 84},
    {T::Reactions, {8, 1}, 2, 85}, {T::Ended, {8, 1}, 0, 86}, {T::MapSequence, {8, 1}, 0, 87},
    {T::MapPressed, {9, 0}, 0, 88}, {T::PlayPressed, {9, 0}, 0, 89}, {T::Started, {9, 0}, 0, 90},
    {T::Tutorial, {9, 0}, 0, 91}, {T::Ended, {9, 0}, 0, 92},
    {T::MapPressed, {10, 0}, 0, 93}, {T::PlayPressed, {10, 0}, 0, 94},
    {T::Started, {10, 0}, 0, 95}, {T::Ended, {10, 0}, 0, 96},
    {T::MapPressed, {11, 0}, 0, 97}, {T::PlayPressed, {11, 0}, 0, 98},
    {T::Started, {11, 0}, 0, 99}, {T::Ended, {11, 0}, 0, 100},
    // What the table does not hold.
    {T::MapPressed, {1, 0}, 0, -1}, {T::PlayPressed, {2, 1}, 0, -1},
    {T::MapSequence, {2, 0}, 0, -1}, {T::Moves, {1, 0}, 5, -1}, {T::Moves, {1, 0}, 0, -1},
    {T::Moves, {1, 1}, 1, -1}, {T::Reactions, {1, 0}, 1, -1}, {T::Reactions, {3, 1}, 4, -1},
    {T::Tutorial, {1, 0}, 2, -1}, {T::Tutorial, {4, 0}, 6, -1}, {T::Tutorial, {4, 0}, -1, -1},
    {T::Tutorial, {2, 0}, 0, -1}, {T::Started, {12, 0}, 0, -1}, {T::Ended, {12, 0}, 0, -1},
    {T::Started, {4, 1}, 0, -1}, {T::Started, {1, 2}, 0, -1}, {T::Started, {-1, 0}, 0, -1},
};
// clang-format on

TEST_F(AnalyticsTest, FunnelStepsFromTheTable)
{
    // The time is sent in whole thousands, cut and not rounded: 59999 must appear as 59 in each
    // line.
    Settings::TotalGameTime = 59999;
    std::set<int> steps;
    for (const FunnelCase& c : kFunnel)
    {
        // Names the row in a failure message, since all rows share the same expectations.
        SCOPED_TRACE("level (" + std::to_string(c.level.number) + ", " +
                     std::to_string(c.level.kind) + ") trigger " +
                     std::to_string(static_cast<int>(c.trigger)) + " count " +
                     std::to_string(c.count));
        // Each row is judged on its own lines, so a trigger that sends two steps fails as well as
        // one that sends none.
        listener.calls.clear();
        Fire(c);
        if (c.step < 0)
        {
            EXPECT_TRUE(listener.calls.empty());
            continue;
        }
        EXPECT_EQ(listener.calls,
                  std::vector<std::string>{"FTUEStep " + std::to_string(c.step) + " 59"});
        steps.insert(c.step);
    }
    // Steps 0 and 1 belong to the comics scene; the table sends every other step once.
    EXPECT_EQ(steps.size(), 99u);
    // Together with the count this proves there are no gaps: 99 different numbers between 2 and
    // 100 are all the numbers there are.
    EXPECT_EQ(*steps.begin(), 2);
    EXPECT_EQ(*steps.rbegin(), 100);
}

} // namespace
