// The task panel's animations share the game scene's layout animation with the scene's states:
// they wait for the activation, play one at a time, and one cut short by another animation still
// moves the task window on.

#include "Common_Source/Engine/Animation/AnimationTestSupport.h"

#include "game/board/LevelDesc.h"
#include "game/board/QSField.h"
#include "game/play/GameScene.h"
#include "game/scenes/GUIButtonManager.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// A board that stands still: only its task counter matters here.
class StillBoard : public QSField
{
public:
    void Update() override {}
};

std::string LayoutSkeleton()
{
    std::string animations;
    for (const char* name : {"activate", "active", "deactivate", "inactive", "complete_task",
                             "complete_task_mt", "more_tasks_activate"})
    {
        animations += std::string(animations.empty() ? "" : ",\n") + "\"" + name +
                      "\": { \"bones\": { \"body\": { \"rotate\": [ { \"time\": 0, \"angle\": 0 "
                      "}, { \"time\": 1, \"angle\": 10 } ] } } }";
    }
    return R"({
"skeleton": { "spine": "3.6.53" },
"bones": [ { "name": "root" }, { "name": "body", "parent": "root" } ],
"slots": [ { "name": "a", "bone": "body", "attachment": "red" } ],
"skins": { "default": { "a": { "red": { "width": 20, "height": 10 } } } },
"animations": {
)" + animations +
           "\n}\n}";
}

class GameScenePanelTest : public Engine::Testing::AnimationTest
{
protected:
    void SetUp() override
    {
        AnimationTest::SetUp();
        PutSkeleton("scene_gamescene", LayoutSkeleton());
        Engine::FileSystem::Init();
        Engine::AnimationCache::CreateAll(1.0f, {"scene_gamescene"}, {"test"}, 1.0f, 1.0f);
        TheLevelDesc = LevelDesc();
        TheLevelDesc.Mode = 2;
        TheLevelDesc.TasksToShow = 1;
        TheLevelDesc.ChipsToCut = {3, 3, 3};
        TheLevelDesc.ColorsToCut = {0, 1, 2};
        TheLevelDesc.ChipTaskProgress = {3, 0, 0};
        TheField = &board;
    }

    void TearDown() override
    {
        GameScene& scene = TheGameScene();
        scene.ReleaseLayoutAnimation();
        scene.ReleaseControls();
        scene.State = BaseScene::StateInactive;
        scene.RequestedState = BaseScene::StateInactive;
        TheField = nullptr;
        TheLevelDesc = LevelDesc();
        AnimationTest::TearDown();
    }

    // Frames of 100 ms as the main loop runs them for the scene.
    void Run(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            Engine::FrameDeltaMs = 100.0f;
            TheGameScene().UpdateHud();
            GUIButtonManager::Update();
            Engine::AnimationCache::UpdateAll();
        }
    }

    StillBoard board;
};

// Task panel animations played when asked cut the activation short, so the scene could never leave.
// They wait for the scene's activation and play one at a time, and one that another animation
// replaced ends at once. Without the layout animation the task window moves on at once instead of
// waiting for a completion that never comes, which hung automatic runs
// (GameSceneTest.CompletedTaskMovesTheWindowOnWithoutALayoutAnimation).
TEST_F(GameScenePanelTest, PanelAnimationsWaitForTheActivationAndPlayInTurn)
{
    GameScene& scene = TheGameScene();
    scene.BeginLevel();
    scene.Show();
    ASSERT_NE(scene.LayoutAnimation, nullptr);
    // The first task is done and the board has shown its tasks, both while the scene activates.
    TheLevelDesc.TaskWindowState = 2;
    board.TasksIntroCount = 1;
    Run(5);
    EXPECT_EQ(scene.State, BaseScene::StateActivate);
    EXPECT_EQ(TheLevelDesc.TaskWindowState, 2) << "the panel waits for the activation";
    EXPECT_EQ(board.TasksIntroCount, 1);

    Run(7);
    ASSERT_EQ(scene.State, BaseScene::StateActive) << "the activation ran to its end";
    EXPECT_EQ(scene.LayoutAnimation->GetCurrentAnimationName(), "complete_task");
    EXPECT_EQ(board.TasksIntroCount, 1) << "one panel animation at a time";

    Run(11);
    EXPECT_EQ(TheLevelDesc.TaskWindowIndex, 1) << "the completed task made way";
    EXPECT_EQ(board.TasksIntroCount, 2);
    EXPECT_EQ(scene.LayoutAnimation->GetCurrentAnimationName(), "more_tasks_activate");

    // A dialog returns while it plays: the scene activates again over it, and what waited for
    // the panel still runs, so the next completed task can move the window on.
    scene.Show();
    Run(1);
    EXPECT_TRUE(scene.PanelAnimation.empty());
    Run(12);
    EXPECT_EQ(scene.State, BaseScene::StateActive);
    TheLevelDesc.ChipTaskProgress[1] = 3;
    TheLevelDesc.TaskWindowState = 2;
    Run(15);
    EXPECT_EQ(TheLevelDesc.TaskWindowIndex, 2);
}

} // namespace
