/*
 * Runs the loading scene frame by frame with the level loader and the map loader, and checks how
 * many frames each takes, which scene is asked for and what the load leaves behind. A test chooses
 * the loader first, then switches to the loading scene and draws frames until SceneManager holds a
 * pending scene. The level's mode, the field and the scene pointers are global, so the fixture and
 * each round of a loop put them into a known state.
 */
#include "game/play/PlayBoardListener.h"
#include "game/scenes/SceneTestSupport.h"
#include "game/shell/LoaderTestSupport.h"

#include "game/board/AutoPlayField.h"
#include "game/board/BaseField.h"
#include "game/board/LevelDesc.h"
#include "game/board/QSField.h"
#include "game/map/MapScene.h"
#include "game/play/AlchemyField.h"
#include "game/play/AutoTest.h"
#include "game/play/GameScene.h"
#include "game/profile/GameAdHost.h"
#include "game/shell/LevelLoader.h"
#include "game/shell/LoadingScene.h"
#include "game/shell/MapLoader.h"

#include <gtest/gtest.h>

namespace
{
class LoadingSceneTest : public SceneTest
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        savedMode_ = TheLevelDesc.Mode;
    }
    void TearDown() override
    {
        // The mode is global, so the value from before the test goes back for the tests that
        // follow.
        TheLevelDesc.Mode = savedMode_;
        LevelLoader::DeleteField();
        SceneTest::TearDown();
    }

    // Frames until the loading scene asks for the next scene.
    static int FramesUntilSwitch(BaseScene*& requested)
    {
        SceneManager::SwitchTo(&TheLoadingScene());
        // The limit turns a loader that never finishes into a failed comparison with -1 instead of
        // an endless loop. Frames count from 1, so the result compares directly with a loader's
        // kStepCount.
        for (int frame = 1; frame <= 100; ++frame)
        {
            Frame();
            if (SceneManager::PendingScene != nullptr)
            {
                requested = SceneManager::PendingScene;
                return frame;
            }
        }
        return -1;
    }

    // As a member it is built before SetUp and destroyed after TearDown, so it covers the whole
    // life of the scenes in a test.
    Engine::Testing::RendererScope renderer;
    int32_t savedMode_ = -1;
};

struct FieldCase
{
    int32_t mode;
    bool alchemy;
};

TEST_F(LoadingSceneTest, LevelLoadTakesSixteenFramesThenTheGameScene)
{
    const int adCounter = TheGameAdHost().LevelStartCounter;
    int loads = 0;
    for (const FieldCase c : {FieldCase{2, false}, FieldCase{6, true}})
    {
        ++loads;
        // Each round starts with no scene and no request, so the switch that FramesUntilSwitch
        // finds comes from this round's loader.
        SceneManager::CurrentScene = nullptr;
        SceneManager::PendingScene = nullptr;
        TheLevelDesc.Mode = c.mode;
        TheLoadingScene().SetLevelLoader();
        BaseScene* requested = nullptr;
        EXPECT_EQ(FramesUntilSwitch(requested), LevelLoader::kStepCount) << "mode " << c.mode;
        EXPECT_EQ(requested, &TheGameScene());
        EXPECT_EQ(dynamic_cast<AlchemyField*>(TheField) != nullptr, c.alchemy);
        // Both casts are checked because the two fields are separate kinds: mode 2 must give a
        // QSField that is no AlchemyField, and mode 6 the reverse.
        EXPECT_EQ(dynamic_cast<QSField*>(TheField) != nullptr, !c.alchemy);
        // Asked for once: later frames run the loader past its end.
        SceneManager::PendingScene = nullptr;
        Frame();
        EXPECT_EQ(SceneManager::PendingScene, nullptr);
        // A software renderer compiles the kept picture's copies at their first use: the load
        // uses them once, behind the loading screen, and not again past its end.
        EXPECT_EQ(renderer.renderer.warmUps, loads) << "mode " << c.mode;
        // The counter runs down: after the second round it stands two below its starting value.
        EXPECT_EQ(TheGameAdHost().LevelStartCounter, adCounter - loads)
            << "each level load counts once towards the next interstitial";
    }
    TheGameAdHost().LevelStartCounter = adCounter;
}

// With the automatic tests on every level is played on the automatic field, alchemy included.
TEST_F(LoadingSceneTest, AutomaticTestsPlayOnTheAutomaticField)
{
    // The switch is global, so it is turned off again at the end of the test.
    SetAutoTestsEnabled(true);
    for (const int32_t mode : {2, 6})
    {
        SceneManager::CurrentScene = nullptr;
        SceneManager::PendingScene = nullptr;
        TheLevelDesc.Mode = mode;
        TheLoadingScene().SetLevelLoader();
        BaseScene* requested = nullptr;
        FramesUntilSwitch(requested);
        EXPECT_NE(dynamic_cast<AutoPlayField*>(TheField), nullptr) << "mode " << mode;
        EXPECT_TRUE(static_cast<QSField*>(TheField)->AutotestMode);
    }
    SetAutoTestsEnabled(false);
}

TEST_F(LoadingSceneTest, MapLoadTakesFiveFramesAndTellsTheMapAboutAlchemy)
{
    for (bool alchemy : {true, false})
    {
        SceneManager::CurrentScene = nullptr;
        SceneManager::PendingScene = nullptr;
        LevelLoader::DeleteField();
        if (alchemy)
        {
            ReplaceTheField<AlchemyField>(ThePlayBoardListener());
        }
        // Set to the opposite of the expected value, so the check below passes only if the load
        // itself writes the flag. In the first round it goes from false to true, in the second
        // from true to false, where no field exists.
        TheMapScene().CameFromAlchemy = !alchemy;
        TheLoadingScene().SetMapLoader();
        BaseScene* requested = nullptr;
        EXPECT_EQ(FramesUntilSwitch(requested), MapLoader::kStepCount);
        EXPECT_EQ(requested, &TheMapScene());
        EXPECT_EQ(TheMapScene().CameFromAlchemy, alchemy);
    }
}

TEST_F(LoadingSceneTest, ShowingTheSceneAgainRestartsItsLoader)
{
    TheLoadingScene().SetMapLoader();
    // Stands for a loader left part of the way through; showing the scene must take it back to
    // step 0.
    TheLoadingScene().Loader->StepIndex = 3;
    TheLoadingScene().Show();
    EXPECT_EQ(TheLoadingScene().Loader->StepIndex, 0);
    TheLoadingScene().DestroyControls();
}

TEST_F(LoadingSceneTest, EscapeIsSwallowedWhileLoading)
{
    TheLoadingScene().SetLevelLoader();
    SceneManager::SwitchTo(&TheLoadingScene());
    // True means the scene has dealt with the key itself, and the two checks below show that no
    // scene change came of it.
    EXPECT_TRUE(TheLoadingScene().OnBack());
    EXPECT_EQ(SceneManager::CurrentScene, &TheLoadingScene());
    EXPECT_EQ(SceneManager::PendingScene, nullptr);
}
} // namespace
