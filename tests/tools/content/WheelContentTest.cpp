// The shipped wheel of fortune: the builder's check of its reward list, and the built skeleton
// turning: the loop starting at the turn angle's share, the stop keeping the loop's phase, the
// reward granted only when the slowing turn ends with sector 1 under the pointer, and a new
// instance after the animation cache was emptied.

#include "BuiltDataTestSupport.h"
#include "ContentBuilder.h"
#include "DataCheck.h"

#include "Engine/Animation/AnimationCache.h"
#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Render/Graphics.h"
#include "game/dialogs/DialogNames.h"
#include "game/dialogs/WheelOfFortuneScene.h"
#include "game/profile/Settings.h"
#include "game/scenes/GameAnimations.h"
#include "game/scenes/SceneRects.h"
#include "game/shell/MainLoop.h"
#include "game/values/CellSize.h"
#include "game/values/GameplaySettings.h"
#include "support/FileSystemTest.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Content
{
namespace
{

class WheelRewardCheckTest : public Engine::Testing::FileSystemTest
{
};

TEST_F(WheelRewardCheckTest, TheWheelHoldsEightKnownRewards)
{
    const struct
    {
        const char* name;
        std::string settings;
        // Part of the message; empty when the check passes.
        const char* error;
    } cases[] = {
        {"the shipped settings", Engine::Testing::ReadSourceFile("content/gameplay.desc"), ""},
        {"every type once and one twice", "WheelReward={ 0, 1, 2, 3, 4, 5, 6, 2 }\n", ""},
        {"no list", "WheelSpinCost=5\n", "holds 0 rewards"},
        {"one short", "WheelReward={ 1, 2, 4, 3, 0, 5, 2 }\n", "holds 7 rewards"},
        {"one too many", "WheelReward={ 1, 2, 4, 3, 0, 5, 2, 6, 1 }\n", "holds 9 rewards"},
        {"an amount for a type", "WheelReward={ 5, 10, 2, 20, 3, 50, 1, 15 }\n",
         "unknown reward 10"},
        {"below the types", "WheelReward={ 1, 2, 4, 3, -1, 5, 2, 6 }\n", "unknown reward -1"},
        {"above the types", "WheelReward={ 1, 2, 4, 3, 0, 5, 2, 7 }\n", "unknown reward 7"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Put("data/gameplay.desc", ContentBuilder::ScrambleNarrow(c.settings));
        std::string error;
        const bool pass = *c.error == '\0';
        EXPECT_EQ(DataCheck::CheckWheelRewards(Root / "data", error), pass) << error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

class WheelSkeletonTest : public Testing::BuiltDataTest
{
protected:
    void SetUp() override
    {
        BuiltDataTest::SetUp();
        Engine::FileSystem::Init();
        Engine::TextureManager::StaticInit();
        Engine::TextureManager::RegisterAllImages();
        Engine::Graphics::ScreenWidth = 1024;
        Engine::Graphics::ScreenHeight = 768;
        ComputeCellSize();
        GameplaySettings::SetDefaults();
        Settings::SetDefaults();
        GameAnimations::LoadAni("common.ani");
        WheelOfFortuneScene& wheel = TheWheelOfFortuneScene();
        wheel.Spinning = wheel.Stopping = false;
        wheel.Parent = nullptr;
        wheel.Spins = 0;
        wheel.TurnAngle = 0.0f;
    }

    void TearDown() override
    {
        MainLoop::ReleaseCachedInstanceUsers();
        GameAnimations::Clear();
        BuiltDataTest::TearDown();
    }

    // The centre of a slot of the wheel standing at the point.
    static Engine::Point SlotCentre(const char* slot, const Engine::Point& at)
    {
        Engine::Rect rect;
        TheWheelOfFortuneScene().WheelAnimation->GetSlotRect(rect, slot, at);
        return SceneRects::Centre(rect);
    }

    // The angle of a point about the hub, clockwise from the top, in degrees 0..360.
    static float Bearing(const Engine::Point& p, const Engine::Point& hub)
    {
        const float degrees = std::atan2(p.x - hub.x, hub.y - p.y) * 57.29578f;
        return degrees < 0.0f ? degrees + 360.0f : degrees;
    }

    const Engine::Point hub_{500.0f, 400.0f};
};

// A stop without a turn starts the turn first, so a stop still ends in a reward. The wheel keeps
// its animation across openings and forgets it when the cache is emptied
// (WheelSkeletonTest.TheWheelFillsItsTargetAndANewOneFollowsAnEmptiedCache); a "WheelReward"
// shorter than eight sectors gives type 0, and a type outside 0..6 grants nothing
// (WheelOfFortuneSceneTest.EachRewardTypeGrantsItsOwnAndOnlyLivesAndDiamondsAreSaved).
TEST_F(WheelSkeletonTest, TheStopKeepsTheLoopsPhaseAndOnlyTheEndOfTheSlowTurnGrants)
{
    WheelOfFortuneScene& wheel = TheWheelOfFortuneScene();
    wheel.Sectors = {WheelOfFortuneScene::Diamond2, 0, 0, 0, 0, 0, 0, 0};
    wheel.TurnAngle = 135.0f;
    wheel.StartRotateLoop();
    Engine::SpineAnimation* animation = wheel.WheelAnimation;
    ASSERT_NE(animation, nullptr);
    ASSERT_TRUE(animation->playing);
    EXPECT_EQ(animation->GetCurrentAnimationName(), WheelNames::RotateLoop);
    const float loopMs = animation->GetAnimationLength(WheelNames::RotateLoop);
    ASSERT_GT(loopMs, 0.0f);
    EXPECT_NEAR(animation->GetTrackTime() * 1000.0f, loopMs * 135.0f / 360.0f, 1.0f);

    // The sizing slot and the hub stay still while the sectors turn.
    animation->Advance(0.0f);
    const Engine::Point image = SlotCentre("rect_wheel_image1", hub_);
    const Engine::Point size = SlotCentre(WheelNames::Wheel, hub_);
    animation->Advance(0.2f);
    EXPECT_GT(
        std::fabs(Bearing(SlotCentre("rect_wheel_image1", hub_), hub_) - Bearing(image, hub_)),
        10.0f);
    EXPECT_NEAR(SlotCentre(WheelNames::Wheel, hub_).x, size.x, 0.5f);
    EXPECT_NEAR(SlotCentre(WheelNames::Centre, hub_).x, hub_.x, 0.5f);

    // Some turns later the stop: the picture does not jump.
    animation->Advance(2.33f);
    const float before = Bearing(SlotCentre("rect_wheel_image1", hub_), hub_);
    wheel.Spinning = true;
    wheel.Stop();
    ASSERT_TRUE(wheel.Stopping);
    animation->Advance(0.0f);
    EXPECT_NEAR(Bearing(SlotCentre("rect_wheel_image1", hub_), hub_), before, 1.0f);

    const int32_t diamonds = Settings::Money[Settings::DiamondsPurse];
    const float endMs = animation->GetAnimationLength(WheelNames::RotateEnd);
    ASSERT_GT(endMs, 0.0f);
    int frames = 0;
    while (wheel.Stopping && frames < 1000)
    {
        EXPECT_EQ(Settings::Money[Settings::DiamondsPurse], diamonds) << "not before the end";
        animation->Advance(0.016f);
        ++frames;
    }
    ASSERT_FALSE(wheel.Stopping);
    // The rest of the loop's turn, then the whole slow turn.
    EXPECT_GE(static_cast<float>(frames) * 16.0f, endMs);
    EXPECT_LE(static_cast<float>(frames) * 16.0f, endMs + loopMs + 32.0f);
    EXPECT_EQ(Settings::Money[Settings::DiamondsPurse], diamonds + 2);
    const Engine::Point rest = SlotCentre("rect_wheel_image1", hub_);
    EXPECT_NEAR(rest.x, hub_.x, 1.0f) << "sector 1 rests under the pointer";
    EXPECT_LT(rest.y, hub_.y);
    for (int frame = 0; frame < 100; ++frame)
    {
        animation->Advance(0.016f);
    }
    EXPECT_EQ(Settings::Money[Settings::DiamondsPurse], diamonds + 2) << "granted once";
}

TEST_F(WheelSkeletonTest, TheWheelFillsItsTargetAndANewOneFollowsAnEmptiedCache)
{
    WheelOfFortuneScene& wheel = TheWheelOfFortuneScene();
    wheel.StartRotateLoop();
    ASSERT_NE(wheel.WheelAnimation, nullptr);
    // Drawn small into the offer's button, then large: the sizing slot fills each width.
    for (const float width : {160.0f, 560.0f, 90.0f})
    {
        const Engine::Rect target{300.0f, 200.0f, 300.0f + width, 200.0f + width};
        wheel.DrawWheel(target);
        Engine::Rect own;
        wheel.WheelAnimation->GetSlotRect(own, WheelNames::Wheel, wheel.WheelPosition);
        EXPECT_NEAR(own.x1 - own.x0, width, 0.5f) << width;
        EXPECT_NEAR(wheel.WheelPosition.x, 300.0f + width * 0.5f, 0.01f);
    }

    // The settings' full-screen change empties the cache: the wheel forgets its instance and the
    // next rotation makes one from the new cache.
    MainLoop::ReleaseCachedInstanceUsers();
    EXPECT_EQ(wheel.WheelAnimation, nullptr);
    Engine::AnimationCache::DeleteAll();
    Engine::AnimationCache::DeleteAtlases();
    GameAnimations::Clear();
    wheel.DrawWheel({0, 0, 100, 100});
    GameAnimations::LoadAni("common.ani");
    wheel.StartRotateLoop();
    ASSERT_NE(wheel.WheelAnimation, nullptr);
    EXPECT_TRUE(wheel.WheelAnimation->playing);
    bool cached = false;
    for (const auto& instance : Engine::AnimationCache::Instances)
    {
        cached = cached || instance.get() == wheel.WheelAnimation;
    }
    EXPECT_TRUE(cached);
}

} // namespace
} // namespace Content
