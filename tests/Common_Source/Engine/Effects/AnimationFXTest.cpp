/*
 * Tests the effects that play a skeleton animation at a point for a while.
 * FXManager::CreateAnimationFX makes each one, and it lands in the fixture's FXHost, in Active at
 * once or in Delayed while a delay runs. Frame then drives both sides by one time step. The tests
 * follow the effect's lifetime through the size of those two lists.
 */
#include "Engine/Effects/AnimationFX.h"
#include "Common_Source/Engine/Animation/AnimationTestSupport.h"
#include "Engine/Effects/FXHost.h"
#include "Engine/Effects/FXManager.h"

#include <cmath>

namespace Engine::Testing
{
namespace
{

class AnimationFXTest : public AnimationTest
{
protected:
    void SetUp() override
    {
        AnimationTest::SetUp();
        saved = FrameDeltaMs;
        ASSERT_NE(Make(), nullptr);
    }
    void TearDown() override
    {
        // The host is a member and outlives TearDown, so its effects go here, before the base
        // fixture takes down what they play.
        FXManager::DeleteAll(host.Active);
        FXManager::DeleteAll(host.Delayed);
        FrameDeltaMs = saved;
        AnimationTest::TearDown();
    }
    void Frame(float ms)
    {
        FrameDeltaMs = ms;
        // Animations advance first, so the host's effects see this frame's animation state.
        AnimationCache::UpdateAll();
        host.Update();
    }

    float saved = 0.0f;
    FXHost host;
};

TEST_F(AnimationFXTest, UnknownSkeletonsMakeNothing)
{
    EXPECT_EQ(FXManager::CreateAnimationFX(0.0f, 5, Point{}, "nobody", "", "once", 0.0f, false),
              nullptr);
    EXPECT_TRUE(host.Active.empty());
}

TEST_F(AnimationFXTest, ALoopWithoutDurationLastsADay)
{
    AnimationFX* effect =
        FXManager::CreateAnimationFX(0.0f, 7, Point{10.0f, 20.0f}, "hero", "", "once", 0.0f, true);
    ASSERT_NE(effect, nullptr);
    // A day in milliseconds: 24 * 60 * 60 * 1000.
    EXPECT_FLOAT_EQ(effect->RemainingTime, 86400000.0f);
    EXPECT_TRUE(effect->Animation->playing);
    EXPECT_EQ(effect->Layer, 7);
}

TEST_F(AnimationFXTest, StopMatchesThePositionExactly)
{
    const Point at{10.0f, 20.0f};
    AnimationFX* effect = FXManager::CreateAnimationFX(0.0f, 7, at, "hero", "", "once", 0.0f, true);
    ASSERT_NE(effect, nullptr);
    // The nearest float above 10 already counts as another position, so this stop leaves the
    // effect running.
    FXManager::StopAnimationFX("hero", Point{std::nextafter(10.0f, 11.0f), 20.0f});
    Frame(10.0f);
    EXPECT_EQ(host.Active.size(), 1u);
    FXManager::StopAnimationFX("hero", at);
    Frame(10.0f);
    EXPECT_TRUE(host.Active.empty());
}

TEST_F(AnimationFXTest, AOneShotLivesAsLongAsItsAnimationPlays)
{
    AnimationFX* effect =
        FXManager::CreateAnimationFX(0.0f, 5, Point{}, "hero", "", "once", 0.0f, false);
    ASSERT_NE(effect, nullptr);
    EXPECT_FLOAT_EQ(effect->TotalDuration, 1000.0f) << "the animation's own length";
    effect->Finish();
    Frame(10.0f);
    EXPECT_EQ(host.Active.size(), 1u) << "Finish does not end a playing one-shot";
    // 1000 ms at 10 ms a frame takes about 100 frames; the bound of 120 ends the loop if the
    // effect never goes.
    for (int i = 0; i < 120 && !host.Active.empty(); ++i)
    {
        Frame(10.0f);
    }
    EXPECT_TRUE(host.Active.empty());
}

TEST_F(AnimationFXTest, AWaitingEffectKeepsItsInstance)
{
    AnimationFX* waiting =
        FXManager::CreateAnimationFX(0.0f, 5, Point{}, "hero", "", "once", 50.0f, false);
    ASSERT_NE(waiting, nullptr);
    ASSERT_EQ(host.Delayed.size(), 1u);
    SpineAnimation* second = AnimationCache::Acquire("hero");
    EXPECT_NE(second, waiting->Animation) << "not handed out while the effect waits";
    // 60 ms outlasts the delay of 50 ms, so the effect starts within this frame.
    Frame(60.0f);
    EXPECT_TRUE(waiting->Animation->playing);
}

} // namespace
} // namespace Engine::Testing
