/*
 * Runs FXHost frame by frame and reads the order of events from a log that the probe effects
 * write. The host owns the effects: Add starts one at once, while AddDelayed holds it in Delayed
 * until its delay is spent. Each update walks the active effects, and one found finished gets
 * OnFinish and is deleted instead of being updated. Frame length comes from the global
 * FrameDeltaMs, which the fixture sets for each frame and restores afterwards.
 */
#include "Engine/Effects/FXHost.h"
#include "Engine/Effects/FXBase.h"
#include "Engine/Platform/FrameTime.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{

using Engine::FXBase;
using Engine::FXHost;

// Records its life into a shared log; an arrival action may be given.
class ProbeFX : public FXBase
{
public:
    // The log is held by reference and written to even by the destructor, so it must outlive the
    // probe.
    ProbeFX(std::vector<std::string>& log, std::string name, float ms) : log_(log), name_(name)
    {
        RemainingTime = ms;
        TotalDuration = ms;
    }
    ~ProbeFX() override { log_.push_back(name_ + " deleted"); }
    void Update() override
    {
        FXBase::Update();
        log_.push_back(name_ + " update");
    }
    void Start() override { log_.push_back(name_ + " start"); }
    void OnFinish() override
    {
        log_.push_back(name_ + " finish");
        // Calling an empty std::function would throw, and most probes have no action.
        if (onFinish)
        {
            onFinish();
        }
    }
    std::function<void()> onFinish;

private:
    std::vector<std::string>& log_;
    std::string name_;
};

class FXHostTest : public testing::Test
{
protected:
    void SetUp() override { saved = Engine::FrameDeltaMs; }
    void TearDown() override { Engine::FrameDeltaMs = saved; }
    void Frame(float ms)
    {
        Engine::FrameDeltaMs = ms;
        host.Update();
    }
    ProbeFX* Make(const std::string& name, float ms)
    {
        // The host owns the probe; the pointer returned is good until the host deletes it.
        return static_cast<ProbeFX*>(host.Add(std::make_unique<ProbeFX>(log, name, ms)));
    }

    float saved = 0.0f;
    // Before the host, which writes to it while deleting what is left.
    std::vector<std::string> log;
    FXHost host;
};

TEST_F(FXHostTest, FinishedEffectsRunTheirArrivalOnceAndAreDeleted)
{
    // Two frames of 20 ms use up the 30 ms; the third finds the effect finished, so the log shows
    // two updates, not three.
    Make("a", 30.0f);
    Frame(20.0f);
    Frame(20.0f);
    EXPECT_EQ(host.Active.size(), 1u) << "at 0 it is still there until the next update";
    Frame(20.0f);
    EXPECT_TRUE(host.Active.empty());
    EXPECT_EQ(log, (std::vector<std::string>{"a start", "a update", "a update", "a finish",
                                             "a deleted"}));
}

TEST_F(FXHostTest, DelayedEffectsStartWhenTheirDelayIsSpentAndUpdateNextFrame)
{
    // The 20 ms are the delay and the 100 ms the effect's own time, which does not begin to run
    // while it waits.
    host.AddDelayed(std::make_unique<ProbeFX>(log, "d", 100.0f), 20.0f);
    Frame(10.0f);
    EXPECT_TRUE(log.empty());
    Frame(10.0f);
    EXPECT_EQ(log, std::vector<std::string>{"d start"});
    EXPECT_TRUE(host.Delayed.empty());
    Frame(10.0f);
    EXPECT_EQ(log.back(), "d update");
}

TEST_F(FXHostTest, AnArrivalMayStartAnotherEffect)
{
    ProbeFX* first = Make("a", 10.0f);
    Make("b", 100.0f);
    // The action adds to the host's list while the host is still walking it, which the walk has to
    // withstand.
    first->onFinish = [this] { Make("c", 10.0f); };
    // This frame uses up a's 10 ms; its arrival runs in the following one.
    Frame(10.0f);
    log.clear();
    Frame(10.0f);
    // b is updated before a lands (the walk runs backwards); c waits for the next frame.
    EXPECT_EQ(log, (std::vector<std::string>{"b update", "a finish", "c start", "a deleted"}));
    ASSERT_EQ(host.Active.size(), 2u);
    log.clear();
    // With a gone the list holds b, then c, and the backward walk reaches c first.
    Frame(10.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"c update", "b update"}));
}

TEST_F(FXHostTest, FinishEndsAnEffectAtTheNextUpdate)
{
    ProbeFX* effect = Make("a", 1000.0f);
    // Finish marks the effect at once, but the host deletes it at its next update, so the pointer
    // may still be read below.
    effect->Finish();
    EXPECT_TRUE(effect->IsFinished());
    Frame(10.0f);
    EXPECT_TRUE(host.Active.empty());
}

TEST_F(FXHostTest, TheLastHostBuiltIsCurrentUntilItGoes)
{
    EXPECT_EQ(FXHost::Current(), &host);
    {
        FXHost inner;
        EXPECT_EQ(FXHost::Current(), &inner);
    }
    // When the inner host is destroyed, the one before it becomes current again.
    EXPECT_EQ(FXHost::Current(), &host);
}

} // namespace

namespace
{
// Progress is the share of time spent: 100 of 400 ms left gives 1 - 100 / 400 = 0.75. A total of 0
// would divide by zero, so it counts as done.
TEST(FXBaseProgress, RunsFromZeroToOneAndAnEffectOfNoDurationIsDone)
{
    struct Case
    {
        float total;
        float remaining;
        float progress;
    };
    const Case cases[] = {
        {400.0f, 400.0f, 0.0f}, {400.0f, 100.0f, 0.75f}, {400.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f}};
    // Each probe logs its deletion at the end of its turn, so the log is declared outside the
    // loop.
    std::vector<std::string> log;
    for (const Case& c : cases)
    {
        ProbeFX effect(log, "probe", c.total);
        effect.RemainingTime = c.remaining;
        EXPECT_FLOAT_EQ(effect.Progress(), c.progress) << c.total << " " << c.remaining;
    }
}
} // namespace
