/*
 * Plays short animations on one track and checks three results together: the listener's log of
 * events, the x of one bone and the entry that is current. The fixture loads a small skeleton, and
 * its state listener writes each event to the log as a line of text. Tests set or queue
 * animations, then advance time in fixed frames through Step and Run. A test can also install a
 * reaction that changes the state from inside the listener, which covers calls made while events
 * are being delivered.
 */
#include "Engine/Platform/Skeletal/AnimationState.h"

#include "Engine/Platform/Skeletal/AnimationStateData.h"
#include "Engine/Platform/Skeletal/Skeleton.h"

#include "Common_Source/Engine/Platform/Skeletal/SkeletalTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Skeletal
{
namespace
{

// The x of bone "b" tells which animation poses it: "one" runs from 0 to 10 in a second with a
// tick halfway, "two" holds 20 and "three" holds 40. "three" has its only key at time 0 and
// "still" has no timelines, so both have zero length.
const char* kStateJson = R"({
  "bones": [ { "name": "root" }, { "name": "b", "parent": "root" } ],
  "events": { "tick": {} },
  "animations": {
    "one": { "bones": { "b": { "translate": [ { "time": 0, "x": 0 }, { "time": 1, "x": 10 } ] } },
             "events": [ { "time": 0.5, "name": "tick" } ] },
    "two": { "bones": { "b": { "translate": [ { "time": 0, "x": 20 }, { "time": 1, "x": 20 } ] } } },
    "three": { "bones": { "b": { "translate": [ { "time": 0, "x": 40 } ] } } },
    "still": { }
  }
})";

class AnimationStateTest : public testing::Test
{
protected:
    AnimationStateTest()
    {
        state_.listener =
            [this](AnimationState&, EventType type, TrackEntry& entry, const Event* event)
        {
            // Indexed by the numeric value of EventType, so the names must stay in the order of
            // that enum.
            static const char* kNames[] = {"start",    "interrupt", "end",
                                           "complete", "dispose",   "event"};
            // Gives lines such as "start one"; an event key adds its own name, as in "event one
            // tick".
            std::string line =
                std::string(kNames[static_cast<int>(type)]) + " " + entry.animation->Name();
            if (event != nullptr)
            {
                line += " " + event->data->name;
            }
            log_.push_back(line);
            // Runs after the line is logged, so events caused by the reaction come later in the
            // log than the event that set it off.
            if (react_)
            {
                react_(type, entry);
            }
        };
    }

    // One frame as the game runs it.
    void Step(float seconds)
    {
        // The order matters: time moves first, the pose is taken at the new time, and world
        // transforms are then worked out from that pose.
        state_.Update(seconds);
        state_.Apply(skeleton_);
        skeleton_.UpdateWorldTransform();
    }

    void Run(float seconds, float step = 0.25f)
    {
        // The small margin keeps rounding in t from adding a frame. Run(0.75f) makes exactly three
        // steps of 0.25.
        for (float t = 0.0f; t < seconds - 1e-4f; t += step)
        {
            Step(step);
        }
    }

    long Count(const std::string& line) const { return std::count(log_.begin(), log_.end(), line); }
    // Bone 1 is "b", whose setup x is 0, so the result equals the translate key itself.
    float BoneX() const { return skeleton_.Bones()[1].x; }

    // Must be declared before the skeleton and the state data, which are built from it; members
    // are initialised in order of declaration.
    std::unique_ptr<SkeletonData> data_ = SkeletalTest::LoadJson(nullptr, kStateJson);
    Skeleton skeleton_{*data_};
    AnimationStateData stateData_{*data_};
    AnimationState state_{stateData_};
    std::vector<std::string> log_;
    std::function<void(EventType, TrackEntry&)> react_;
};

TEST_F(AnimationStateTest, OneShotCompletesOnceAndHoldsItsLastPose)
{
    ASSERT_NE(state_.SetAnimation(0, "one", false), nullptr);
    // A step of zero seconds poses the start of the animation without moving time.
    Step(0.0f);
    EXPECT_FLOAT_EQ(BoneX(), 0.0f);
    Run(3.0f);
    EXPECT_EQ(Count("start one"), 1);
    EXPECT_EQ(Count("event one tick"), 1);
    EXPECT_EQ(Count("complete one"), 1);
    // A finished one-shot stays current with nothing queued behind it, so it completes but does
    // not end.
    EXPECT_EQ(Count("end one"), 0);
    EXPECT_FLOAT_EQ(BoneX(), 10.0f);
}

TEST_F(AnimationStateTest, ZeroLengthOneShotCompletesOnce)
{
    state_.SetAnimation(0, "still", false);
    Step(0.0f);
    // With no length, the animation is complete at the first apply, and the later frames must not
    // report it again.
    EXPECT_EQ(Count("complete still"), 1);
    Run(1.0f);
    EXPECT_EQ(Count("complete still"), 1);
}

TEST_F(AnimationStateTest, LoopCompletesAtEachLoopEndAndRefiresEvents)
{
    state_.SetAnimation(0, "one", true);
    Step(0.0f);
    Run(2.5f);
    // Loop ends at 1 and 2 seconds give two completions. Ticks at 0.5, 1.5 and 2.5 give three, the
    // last falling exactly on the final frame. That frame is halfway through the third pass, so x
    // is 5.
    EXPECT_EQ(Count("complete one"), 2);
    EXPECT_EQ(Count("event one tick"), 3);
    EXPECT_NEAR(BoneX(), 5.0f, 1e-4f);
}

TEST_F(AnimationStateTest, QueuedAnimationStartsWhenTheCurrentEnds)
{
    state_.SetAnimation(0, "one", false);
    TrackEntry* queued = state_.AddAnimation(0, "two", false, 0.0f);
    ASSERT_NE(queued, nullptr);
    // A delay of 0 asks for the end of the previous entry, so it becomes the one-second length of
    // "one".
    EXPECT_FLOAT_EQ(queued->delay, 1.0f);
    Step(0.0f);
    Run(0.75f);
    EXPECT_EQ(state_.GetCurrent(0)->animation->Name(), "one");
    EXPECT_NEAR(BoneX(), 7.5f, 1e-4f);
    // Goes from 0.75 to 1.25 seconds and so crosses the switch at 1.0.
    Run(0.5f);
    EXPECT_EQ(state_.GetCurrent(0)->animation->Name(), "two");
    EXPECT_FLOAT_EQ(BoneX(), 20.0f);
    Run(0.5f);
    // The old entry is interrupted before the new one starts, and is ended and disposed of only
    // afterwards. "two" has played 0.75 of its one second here, so it has no completion in the
    // log.
    const std::vector<std::string> expected{"start one",     "event one tick", "complete one",
                                            "interrupt one", "start two",      "end one",
                                            "dispose one"};
    EXPECT_EQ(log_, expected);
}

TEST_F(AnimationStateTest, QueueAfterALoopWaitsForTheEndOfTheRunningLoop)
{
    state_.SetAnimation(0, "one", true);
    Step(0.0f);
    Run(1.25f);
    TrackEntry* queued = state_.AddAnimation(0, "three", true, 0.0f);
    // The delay counts from the start of the looping entry. At 1.25 seconds the second pass is
    // running and ends at 2.0, so "one" is still current at 1.75 and "three" at 2.25.
    EXPECT_FLOAT_EQ(queued->delay, 2.0f);
    Run(0.5f);
    EXPECT_EQ(state_.GetCurrent(0)->animation->Name(), "one");
    Run(0.5f);
    EXPECT_EQ(state_.GetCurrent(0)->animation->Name(), "three");
}

TEST_F(AnimationStateTest, CrossfadeMixesOverTheMixDuration)
{
    ASSERT_TRUE(stateData_.SetMix("two", "three", 0.5f));
    // An unknown animation name is refused with false.
    EXPECT_FALSE(stateData_.SetMix("two", "nothing", 0.5f));
    state_.SetAnimation(0, "two", true);
    // "two" has to be applied once, or the next SetAnimation would drop it with nothing to mix
    // from.
    Step(0.1f);
    TrackEntry* entry = state_.SetAnimation(0, "three", true);
    EXPECT_FLOAT_EQ(entry->mixDuration, 0.5f);
    Step(0.25f);
    // After 0.25 of the 0.5 seconds the mix is half done: 20 + (40 - 20) * 0.5 = 30.
    EXPECT_NEAR(BoneX(), 30.0f, 1e-4f);
    EXPECT_EQ(Count("end two"), 0);
    Step(0.25f);
    EXPECT_NEAR(BoneX(), 40.0f, 1e-4f);
    // The mix already reached full weight in the frame before; by this one the old entry must have
    // ended and been unlinked.
    Step(0.25f);
    EXPECT_EQ(Count("end two"), 1);
    EXPECT_EQ(entry->mixingFrom, nullptr);
}

TEST_F(AnimationStateTest, ReplacingDisposesQueuedEntriesAndUnknownNamesChangeNothing)
{
    state_.SetAnimation(0, "one", false);
    state_.AddAnimation(0, "two", false, 0.0f);
    Step(0.0f);
    state_.SetAnimation(0, "three", false);
    // Setting a new animation clears the queue, so "two" is disposed of without ever having
    // started.
    EXPECT_EQ(Count("dispose two"), 1);
    EXPECT_EQ(Count("interrupt one"), 1);
    // An unknown name or a negative track returns null and leaves "three" playing.
    EXPECT_EQ(state_.SetAnimation(0, "missing", false), nullptr);
    EXPECT_EQ(state_.AddAnimation(0, "missing", false, 0.0f), nullptr);
    EXPECT_EQ(state_.SetAnimation(-1, "one", false), nullptr);
    EXPECT_EQ(state_.GetCurrent(0)->animation->Name(), "three");
    EXPECT_EQ(state_.GetCurrent(5), nullptr);
}

TEST_F(AnimationStateTest, SetBeforeAnyApplyDropsTheUnappliedEntry)
{
    state_.SetAnimation(0, "one", false);
    TrackEntry* entry = state_.SetAnimation(0, "two", false);
    EXPECT_EQ(entry->mixingFrom, nullptr);
    // "one" never posed the skeleton, so it ends at once and takes no part in a mix.
    EXPECT_EQ(Count("end one"), 1);
}

TEST_F(AnimationStateTest, TrackTimeAndTimeScaleDriveThePose)
{
    TrackEntry* entry = state_.SetAnimation(0, "one", false);
    entry->trackTime = 0.5f;
    state_.Apply(skeleton_);
    EXPECT_NEAR(BoneX(), 5.0f, 1e-4f);
    state_.timeScale = 2.0f;
    state_.Update(0.125f);
    // The state's scale doubles the step: 0.5 + 0.125 * 2 = 0.75.
    EXPECT_FLOAT_EQ(entry->trackTime, 0.75f);
    entry->timeScale = 0.5f;
    state_.Update(0.25f);
    // Both scales multiply: 0.75 + 0.25 * 2 * 0.5 = 1.0.
    EXPECT_FLOAT_EQ(entry->trackTime, 1.0f);
}

TEST_F(AnimationStateTest, ListenerMayStopTheStateDuringComplete)
{
    react_ = [this](EventType type, TrackEntry&)
    {
        if (type == EventType::Complete)
        {
            // Clears the track while its own completion is being delivered. The entry must still
            // get its end and dispose events, once each.
            state_.ClearTracks();
            skeleton_.SetToSetupPose();
        }
    };
    state_.SetAnimation(0, "one", false);
    Step(0.0f);
    Run(1.5f);
    EXPECT_EQ(state_.GetCurrent(0), nullptr);
    EXPECT_EQ(Count("complete one"), 1);
    EXPECT_EQ(Count("end one"), 1);
    EXPECT_EQ(Count("dispose one"), 1);
    // With the track gone, the remaining frames leave the setup pose as the listener set it.
    EXPECT_FLOAT_EQ(BoneX(), 0.0f);
}

TEST_F(AnimationStateTest, ListenerMaySetAndQueueDuringComplete)
{
    react_ = [this](EventType type, TrackEntry& entry)
    {
        // Without the check on the name, the completion of "two" would start "two" over again.
        if (type == EventType::Complete && entry.animation->Name() == "one")
        {
            state_.SetAnimation(0, "two", false);
            state_.AddAnimation(0, "three", true, 0.0f);
        }
    };
    TrackEntry* first = state_.SetAnimation(0, "one", false);
    int ownEvents = 0;
    // Attached after SetAnimation has already sent the start event, so this listener does not
    // count it.
    first->listener = [&](AnimationState&, EventType, TrackEntry&, const Event*) { ++ownEvents; };
    Step(0.0f);
    Run(1.0f);
    EXPECT_EQ(state_.GetCurrent(0)->animation->Name(), "two");
    // "two" took over at 1.0 and lasts one second, so "three" is due at 2.0, before this run ends
    // at 2.25.
    Run(1.25f);
    EXPECT_EQ(state_.GetCurrent(0)->animation->Name(), "three");
    EXPECT_FLOAT_EQ(BoneX(), 40.0f);
    // event, complete, interrupt, end, dispose
    EXPECT_EQ(ownEvents, 5);
}

} // namespace
} // namespace Skeletal
