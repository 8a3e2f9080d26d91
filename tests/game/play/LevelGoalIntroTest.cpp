// The level-goal presentation: its header key, the start panel from the static layout when the
// fire character is missing, and the goal icons flying once per display.

#include "game/play/SceneLayoutTestSupport.h"

#include "Engine/Effects/FX.h"
#include "Engine/Effects/FXManager.h"
#include "Engine/Render/Graphics.h"
#include "game/board/BaseField.h"
#include "game/board/LevelDesc.h"
#include "game/play/GameFXHost.h"
#include "game/play/GameScene.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using Engine::Graphics;

class GoalStateField : public BaseField
{
public:
    bool IsGoalState() override { return goalState; }
    float GetStateTimer() override { return stateTimer; }

    bool goalState = true;
    float stateTimer = 700.0f;
};

class LevelGoalIntroTest : public PlayTesting::SceneLayoutTest
{
protected:
    void SetUp() override
    {
        SceneLayoutTest::SetUp();
        Graphics::ScreenWidth = 768;
        Graphics::ScreenHeight = 1024;
        TheGameScene().Layout(true);
        TheLevelDesc = LevelDesc();
        TheLevelDesc.Mode = 3;
        TheLevelDesc.Goals.AddGoal(5, 0, 301, "goal_drop1");
        TheLevelDesc.Goals.AddGoal(8, 0, 302, "goal_drop2");
        field.SetCenter({384, 512});
        TheField = &field;
    }

    void TearDown() override
    {
        Engine::FXManager::DeleteAll(TheFXHost.Active);
        Engine::FXManager::DeleteAll(TheFXHost.Delayed);
        TheField = nullptr;
        TheLevelDesc = LevelDesc();
        TheGameScene().Controls.clear();
        SceneLayoutTest::TearDown();
    }

    GoalStateField field;
};

TEST_F(LevelGoalIntroTest, HeaderKeyNamesTheMode)
{
    for (int32_t mode : {0, 3, 5})
    {
        TheLevelDesc.Mode = mode;
        EXPECT_EQ(GameScene::LevelGoalHeaderKey(), "levelgoal_mode" + std::to_string(mode));
    }
}

TEST_F(LevelGoalIntroTest, WithoutTheCharacterTheStaticSlotsAroundTheCentreAreUsed)
{
    GameScene& scene = TheGameScene();
    scene.LayoutLevelStartGoals(nullptr, {384, 512});
    const GoalPanel& panel = scene.LevelStartGoals;
    ASSERT_EQ(panel.IconRects.size(), 4u);
    EXPECT_TRUE(panel.Centred);
    // rect_ls_goal_mount1 of the layout, halved, around the screen centre.
    EXPECT_FLOAT_EQ(panel.IconRects[0].x0, 384 - 190);
    EXPECT_FLOAT_EQ(panel.IconRects[0].y1, 512 - 5);
    // The counter keeps its offset from the first mount under every mount.
    const Engine::Rect& counter = panel.CounterRects[3];
    const Engine::Rect& mount = panel.IconRects[3];
    EXPECT_FLOAT_EQ((counter.x0 + counter.x1) / 2, (mount.x0 + mount.x1) / 2);
    EXPECT_FLOAT_EQ(counter.y1 - counter.y0, 40);
}

TEST_F(LevelGoalIntroTest, IconsFlyOncePerDisplayOverTheRemainingStateTime)
{
    GameScene& scene = TheGameScene();
    // Still showing: nothing flies.
    field.GoalTimer = 300.0f;
    field.GoalIconTimer = 0.0f;
    scene.DrawLevelGoalIntro();
    EXPECT_TRUE(TheFXHost.Active.empty());

    // The first frame after the display ended.
    field.GoalTimer = 0.0f;
    field.GoalIconTimer = field.TimerPeriod;
    scene.DrawLevelGoalIntro();
    ASSERT_EQ(TheFXHost.Active.size(), 2u) << "one flight per goal";
    for (const auto& effect : TheFXHost.Active)
    {
        EXPECT_FLOAT_EQ(effect->RemainingTime, 700.0f);
        EXPECT_EQ(effect->Layer, 7);
    }

    // Later frames of the fade start none again.
    field.GoalIconTimer = field.TimerPeriod - 20.0f;
    scene.DrawLevelGoalIntro();
    EXPECT_EQ(TheFXHost.Active.size(), 2u);
}

} // namespace
