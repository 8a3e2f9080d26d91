/*
 * Steps SceneManager frame by frame and checks when a requested switch takes effect and which
 * hooks run in which order. A request waits in PendingScene while the current scene goes from
 * active through deactivate to inactive; only then is the next scene entered. The logging scenes
 * write to one shared log, so the order of calls across scenes can be compared as a whole. The
 * remaining tests cover the fade values, the names and ids of the real scenes, the reload on
 * resize and the registry of scenes by id.
 */
#include "game/scenes/SceneManager.h"

#include "SceneTestSupport.h"
#include "game/dialogs/AddMoneyScene.h"
#include "game/map/MapScene.h"
#include "game/play/GameScene.h"
#include "game/scenes/SceneRequests.h"
#include "game/shell/GameLoader.h"
#include "game/shell/TitleScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

using Log = std::vector<std::string>;

class SceneManagerTest : public SceneTest
{
protected:
    // Makes the scene current and lets it settle in its active state.
    void StartWith(BaseScene& scene)
    {
        // The base fixture left no current scene, so this enters the scene at once, and the single
        // frame after it turns activate into active.
        SceneManager::SwitchTo(&scene);
        Frame();
        ASSERT_EQ(scene.State, BaseScene::StateActive);
        // Drops the enter and show entries, so a test's expected log starts with its own switch.
        log.clear();
    }

    // Declared ahead of the scenes because they keep a reference to it; it is then destroyed after
    // them.
    Log log;
    LoggingScene map{14, "map", log};
    LoggingScene game{11, "game", log};
    LoggingScene shop{1, "shop", log};
};

TEST_F(SceneManagerTest, FirstSceneIsEnteredAtOnce)
{
    SceneManager::SwitchTo(&map);
    EXPECT_EQ(SceneManager::CurrentScene, &map);
    EXPECT_EQ(SceneManager::PendingScene, nullptr);
    EXPECT_EQ(log, (Log{"map enter", "map show"}));
    // Entering only starts the activate state; it takes an Update to reach active, and no frame
    // has run yet.
    EXPECT_EQ(map.State, BaseScene::StateActivate);
}

TEST_F(SceneManagerTest, LaterRequestOfAFrameWinsAndTheCurrentSceneIsNoRequest)
{
    StartWith(map);
    SceneManager::SwitchTo(&shop);
    SceneManager::SwitchTo(&game);
    // Asking for the scene that is already current neither cancels nor replaces the waiting
    // request for the game.
    SceneManager::SwitchTo(&map);
    EXPECT_EQ(SceneManager::PendingScene, &game);
    for (int i = 0; i < 3; ++i)
    {
        Frame();
    }
    EXPECT_EQ(SceneManager::CurrentScene, &game);
    EXPECT_EQ(std::count(log.begin(), log.end(), "shop enter"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "game enter"), 1);
}

// Without a layout skeleton every state animation finishes at once: the first frame asks for
// deactivate and enters it, the second enters inactive, the third switches.
TEST_F(SceneManagerTest, SceneWithoutSkeletonLeavesInThreeFrames)
{
    StartWith(map);
    SceneManager::SwitchTo(&game);

    Frame();
    EXPECT_EQ(map.State, BaseScene::StateDeactivate);
    EXPECT_EQ(SceneManager::CurrentScene, &map);
    Frame();
    EXPECT_EQ(map.State, BaseScene::StateInactive);
    EXPECT_EQ(SceneManager::CurrentScene, &map);
    Frame();
    EXPECT_EQ(SceneManager::CurrentScene, &game);
    EXPECT_EQ(SceneManager::PendingScene, nullptr);
    // The game has no parent, so the map is really left and gets its leave call before its
    // controls go.
    EXPECT_EQ(log, (Log{"map leave", "map destroy controls", "game enter", "game show"}));
}

TEST_F(SceneManagerTest, SwitchWaitsWhileTheSceneIsStillActivating)
{
    SceneManager::SwitchTo(&map);
    ASSERT_EQ(map.State, BaseScene::StateActivate);
    SceneManager::SwitchTo(&game);
    // Still activating: nothing is asked of it yet; its own update makes it active.
    Frame();
    EXPECT_EQ(map.State, BaseScene::StateActive);
    EXPECT_EQ(SceneManager::CurrentScene, &map);
    // From here an ordinary departure runs: deactivate, inactive, then the switch, which makes
    // four frames with the one spent waiting.
    Frame();
    EXPECT_EQ(map.State, BaseScene::StateDeactivate);
    Frame();
    Frame();
    EXPECT_EQ(SceneManager::CurrentScene, &game);
}

TEST_F(SceneManagerTest, DialogKeepsItsParentUnderneathAndShowsItOnReturn)
{
    StartWith(map);
    // The parent link is what tells the switch that the map stays underneath, so it is set before
    // the request.
    shop.Parent = &map;
    SceneManager::SwitchTo(&shop);
    for (int i = 0; i < 3; ++i)
    {
        Frame();
    }
    ASSERT_EQ(SceneManager::CurrentScene, &shop);
    // The map loses its controls but gets no leave call, because it is still needed below the
    // shop.
    EXPECT_EQ(log, (Log{"map destroy controls", "shop enter", "shop show"}));

    log.clear();
    shop.DrawUnder(nullptr);
    EXPECT_EQ(log, (Log{"map draw"}));

    log.clear();
    SceneManager::SwitchTo(&map);
    for (int i = 0; i < 4; ++i)
    {
        Frame();
    }
    EXPECT_EQ(SceneManager::CurrentScene, &map);
    // Going back to the parent passes returning as true, and the map is only shown, not entered
    // again, since it was never left.
    EXPECT_EQ(log, (Log{"shop leave returning", "shop destroy controls", "map show"}));
    // The return clears the link, so a dialog must be given its parent anew each time it is
    // opened.
    EXPECT_EQ(shop.Parent, nullptr);
}

// The dimming under a dialog follows the fade: 0 to 1 over the 200 ms of activate, 1 while
// active, 1 to 0 over the 400 ms of deactivate, 0 once inactive.
TEST_F(SceneManagerTest, FadeAlphaFollowsTheStates)
{
    struct Step
    {
        int state;
        float timer;
        float length;
        float alpha;
    };
    // While activating, alpha is 1 - timer / length, so 50 of 200 ms left gives 0.75; while
    // deactivating it is timer / length, so 100 of 400 ms left gives 0.25.
    const Step steps[] = {
        {BaseScene::StateActivate, 200.0f, 200.0f, 0.0f},
        {BaseScene::StateActivate, 50.0f, 200.0f, 0.75f},
        {BaseScene::StateActive, 0.0f, 200.0f, 1.0f},
        {BaseScene::StateDeactivate, 400.0f, 400.0f, 1.0f},
        {BaseScene::StateDeactivate, 100.0f, 400.0f, 0.25f},
        {BaseScene::StateInactive, 0.0f, 400.0f, 0.0f},
    };
    for (const Step& step : steps)
    {
        shop.State = step.state;
        shop.FadeTimer = step.timer;
        shop.FadeLength = step.length;
        EXPECT_FLOAT_EQ(shop.GetFadeAlpha(), step.alpha) << step.state << " " << step.timer;
    }
}

TEST_F(SceneManagerTest, FadeTimersStartAtTheirLengthsAndCountDownPerFrame)
{
    SceneManager::SwitchTo(&map);
    EXPECT_FLOAT_EQ(map.FadeTimer, 200.0f);
    EXPECT_FLOAT_EQ(map.FadeLength, 200.0f);
    Engine::FrameDeltaMs = 66.0f;
    Frame();
    EXPECT_FLOAT_EQ(map.FadeTimer, 134.0f);
    // The 134 ms left drop to 68 and then 2; the third frame would reach -64, and the timer is
    // held at 0.
    for (int i = 0; i < 3; ++i)
    {
        Frame();
    }
    EXPECT_FLOAT_EQ(map.FadeTimer, 0.0f);

    SceneManager::SwitchTo(&game);
    Frame();
    EXPECT_EQ(map.State, BaseScene::StateDeactivate);
    EXPECT_FLOAT_EQ(map.FadeLength, 400.0f);
    // The request is taken up, deactivate is entered and the first 66 ms are counted off within
    // the same frame, leaving 334.
    EXPECT_FLOAT_EQ(map.FadeTimer, 400.0f - 66.0f);
}

TEST(SceneObjectsTest, IdsDescNamesAndOrientedLayoutFiles)
{
    // This test runs without the SceneTest fixture, so it saves and restores the screen size
    // itself.
    const float w = Engine::Graphics::ScreenWidth;
    const float h = Engine::Graphics::ScreenHeight;
    Engine::Graphics::ScreenWidth = 768.0f;
    Engine::Graphics::ScreenHeight = 1024.0f;
    EXPECT_EQ(TheGameScene().Id(), 11);
    EXPECT_EQ(TheGameScene().GetDescFileName(0), "gamescene_v.desc");
    EXPECT_EQ(TheGameScene().GetDescFileName(2), "common2.desc");
    EXPECT_EQ(TheGameScene().GetDescFileName(5), "");
    EXPECT_EQ(TheGameScene().GetLayoutName(), "scene_gamescene_v");
    // The map's layout name carries no orientation suffix, unlike the game scene's.
    EXPECT_EQ(TheMapScene().GetLayoutName(), "scene_map_common");
    Engine::Graphics::ScreenWidth = 1024.0f;
    Engine::Graphics::ScreenHeight = 768.0f;
    EXPECT_EQ(TheGameScene().GetLayoutName(), "scene_gamescene_h");
    EXPECT_EQ(TheTitleScreen().Id(), 27);
    EXPECT_TRUE(TheAddMoneyScene().WantsDiamondsBar);
    EXPECT_FALSE(TheAddMoneyScene().WantsLivesBar);
    // The suffix is cut from the layout name passed in, even though the screen is landscape by now
    // and the name ends in _v.
    EXPECT_EQ(TheGameScene().GetSoundFileName("scene_gamescene_v", "activate"),
              "scene_gamescene_activate.ogg");
    const auto& scenes = BaseScene::Scenes();
    EXPECT_NE(std::find(scenes.begin(), scenes.end(), &TheMapScene()), scenes.end());
    Engine::Graphics::ScreenWidth = w;
    Engine::Graphics::ScreenHeight = h;
}

// A change of the drawable size lays every scene out again, once the start-up is done.
TEST_F(SceneManagerTest, AResizeReloadsEveryScene)
{
    // Constructing a scene is enough for OnResize to find it; the override counts calls instead of
    // laying anything out.
    struct CountingScene : BaseScene
    {
        CountingScene() : BaseScene(3) {}
        void Reload() override { ++reloads; }
        int reloads = 0;
    };
    CountingScene first;
    CountingScene second;
    GameLoader& loader = TheGameLoader();
    const int savedStep = loader.StepIndex;
    loader.StepIndex = 0;
    SceneRequests::Current().OnResize();
    EXPECT_EQ(first.reloads, 0) << "the start-up lays the scenes out itself";
    // A step index equal to the step count means that the start-up has finished.
    loader.StepIndex = GameLoader::kStepCount;
    SceneRequests::Current().OnResize();
    EXPECT_EQ(first.reloads, 1);
    EXPECT_EQ(second.reloads, 1);
    loader.StepIndex = savedStep;
}

// The assembly fills the registry at start; a scene of an id it never added is none, and an id
// added again is answered by the scene added last, in its first place.
TEST_F(SceneManagerTest, TheRegistryAnswersTheScenesTheAssemblyAdded)
{
    EXPECT_EQ(SceneManager::Scene(SceneId::Game), &TheGameScene());
    EXPECT_EQ(SceneManager::Scene(SceneId::Map), &TheMapScene());
    EXPECT_EQ(SceneManager::Scene(SceneId::TitleScreen), &TheTitleScreen());
    EXPECT_EQ(SceneManager::Scene(-1), nullptr);
    EXPECT_EQ(SceneManager::Scene(10000), nullptr);

    // A lambda without captures cannot reach the fixture's shop, but it can read a static pointer
    // to it.
    static LoggingScene* stand = nullptr;
    stand = &shop;
    SceneManager::AddScene(SceneId::AddMoney, []() -> BaseScene& { return *stand; });
    EXPECT_EQ(SceneManager::Scene(SceneId::AddMoney), &shop);
    // The registry outlives this test, so the real shop goes back before the fixture's scene is
    // destroyed.
    SceneManager::AddScene(SceneId::AddMoney, []() -> BaseScene& { return TheAddMoneyScene(); });
    EXPECT_EQ(SceneManager::Scene(SceneId::AddMoney), &TheAddMoneyScene());
}

} // namespace
