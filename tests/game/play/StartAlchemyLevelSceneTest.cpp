// The start of an alchemy level with 16 ms frames and a stub map as its parent: one second of
// zoom with the map fading out from 60 % to 80 % of it over the field that the first loader steps
// made, then the spinner and one loader step a frame until the game scene takes over.

#include "game/play/FlightSkeletonsTestSupport.h"

#include "Engine/Effects/FXManager.h"
#include "Engine/Render/Graphics.h"
#include "game/board/BaseField.h"
#include "game/board/LevelDesc.h"
#include "game/play/AlchemyField.h"
#include "game/play/GameFXHost.h"
#include "game/play/GameScene.h"
#include "game/play/StartAlchemyLevelScene.h"
#include "game/play/StartAlchemyLevelSceneFX.h"
#include "game/scenes/GUIButtonManager.h"
#include "game/scenes/SceneManager.h"
#include "game/shell/LevelLoader.h"
#include "game/shell/LoadingScene.h"
#include "support/RecordingRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// The map underneath: what it is told to draw, with the alpha and the view's scale at the time.
class StubMap : public BaseScene
{
public:
    // SceneId::None gives the stub no scene identity of its own; the tests use it only as the
    // parent of the scene under test.
    StubMap() : BaseScene(SceneId::None) {}
    ~StubMap() = default;

    void DrawUnder(const float* tint) override { Record("under", tint); }
    void Draw(const float* tint) override { Record("map", tint); }
    // Leave adds to the log alone, so entries of the three vectors line up by index only while
    // nothing but draws has been recorded since they were cleared.
    void Leave(bool returning) override { log.push_back(returning ? "leave returning" : "leave"); }

    void Record(const char* what, const float* tint)
    {
        log.push_back(what);
        // A null tint is stored as -1, which no expected alpha equals. The draw tests thus also
        // prove that the scene hands the map a tint of its own even at full alpha, although it is
        // itself drawn with null.
        alphas.push_back(tint != nullptr ? tint[3] : -1.0f);
        scales.push_back(Engine::Graphics::ViewMatrix().At(0, 0));
    }

    std::vector<std::string> log;
    std::vector<float> alphas;
    std::vector<float> scales;
};

// The scene under test is a shared object that outlives each fixture, so whatever a test leaves in
// it has to be undone in TearDown.
class StartAlchemyLevelSceneTest : public Engine::Testing::AnimationTest
{
protected:
    void SetUp() override
    {
        AnimationTest::SetUp();
        FlightTesting::LoadFlightSkeletons([this](const std::string& path, const std::string& bytes)
                                           { Put(path, bytes); });
        savedFrame = Engine::FrameDeltaMs;
        savedMode = TheLevelDesc.Mode;
        Engine::FrameDeltaMs = 16.0f;
        // The mode has to be set before the switch, because the loader's first steps run on
        // entering and the tests expect an AlchemyField from them.
        TheLevelDesc.Mode = LevelMode::Alchemy;
        // With no current scene SwitchTo takes over at once, which lets the tests inspect the
        // entered scene without running a frame.
        SceneManager::CurrentScene = nullptr;
        SceneManager::PendingScene = nullptr;
        start.TargetPoint = kIcon;
        start.Parent = &map;
    }

    void TearDown() override
    {
        // The map is a member of the fixture and dies with it, so the shared scene must not keep
        // pointing at it.
        start.Parent = nullptr;
        start.Loader.reset();
        SceneManager::CurrentScene = nullptr;
        SceneManager::PendingScene = nullptr;
        GUIButtonManager::Shutdown();
        Engine::FXManager::DeleteAll(TheFXHost.Active);
        Engine::FXManager::DeleteAll(TheFXHost.Delayed);
        LevelLoader::DeleteField();
        TheLevelDesc.Mode = savedMode;
        Engine::FrameDeltaMs = savedFrame;
        AnimationTest::TearDown();
    }

    // One frame of the main loop's scene and effect parts.
    static void Frame()
    {
        // A pending switch is applied before the update, so a scene asked for in one frame becomes
        // current at the start of the next. Effects are updated after the scene.
        SceneManager::ApplyPending();
        if (SceneManager::CurrentScene != nullptr)
        {
            SceneManager::CurrentScene->Update();
        }
        GUIButtonManager::Update();
        Engine::AnimationCache::UpdateAll();
        TheFXHost.Update();
    }

    // The spinner's effect while it turns.
    static const Engine::AnimationFX* Spinner()
    {
        for (const auto& effect : TheFXHost.Active)
        {
            const auto* animated = dynamic_cast<const Engine::AnimationFX*>(effect.get());
            // The playing check matters: a stopped spinner counts as gone even if its effect is
            // still in the active list.
            if (animated != nullptr && animated->Animation != nullptr &&
                animated->Animation->name == "loading" && animated->Animation->playing)
            {
                return animated;
            }
        }
        return nullptr;
    }

    static constexpr Engine::Point kIcon{700.0f, 250.0f};

    Engine::Testing::RendererScope renderer;
    StartAlchemyLevelScene& start = TheStartAlchemyLevelScene();
    StubMap map;
    float savedFrame = 0.0f;
    int32_t savedMode = 0;
};

TEST_F(StartAlchemyLevelSceneTest, OneSecondOfZoomThenTheSpinnerAndOneLoaderStepAFrame)
{
    SceneManager::SwitchTo(&start);
    ASSERT_EQ(SceneManager::CurrentScene, &start);
    ASSERT_NE(start.Loader, nullptr);
    EXPECT_EQ(start.Loader->StepIndex, StartAlchemyLevelScene::kStepsAtEnter);
    EXPECT_NE(dynamic_cast<AlchemyField*>(TheField), nullptr) << "the field lies under the map";
    EXPECT_FLOAT_EQ(start.ZoomTimer, 1000.0f);
    EXPECT_FLOAT_EQ(start.Zoom.GetScale(1000.0f), 1.0f);
    // The burst over the icon, drawn through this scene's zoom.
    const StartAlchemyLevelSceneFX* burst = nullptr;
    for (const auto& effect : TheFXHost.Active)
    {
        if (auto* found = dynamic_cast<const StartAlchemyLevelSceneFX*>(effect.get()))
        {
            burst = found;
        }
    }
    ASSERT_NE(burst, nullptr);
    // The addresses are compared, not the values: the burst has to follow the scene's running
    // zoom, and a copy would stay at its starting scale.
    EXPECT_EQ(&burst->Zoom, &start.Zoom);
    ASSERT_NE(burst->Animation, nullptr);
    EXPECT_FLOAT_EQ(burst->Animation->position.x, kIcon.x);
    EXPECT_FLOAT_EQ(burst->Animation->position.y, kIcon.y);

    int zoomEnded = 0;
    int spinnerFrame = 0;
    int switchFrame = 0;
    // The loop ends in the frame that asks for the switch, before another frame could apply it and
    // enter the game scene. The cap of 100 makes a switch that never comes a failure instead of a
    // hang.
    for (int frame = 1; frame <= 100 && switchFrame == 0; ++frame)
    {
        Frame();
        // 1000 / 16 is 62.5: after 62 frames 8 ms are left, and the 63rd passes zero. The zoom's
        // own time must still end at exactly 0.
        if (zoomEnded == 0 && start.ZoomTimer <= 0.0f)
        {
            zoomEnded = frame;
            EXPECT_FLOAT_EQ(start.Zoom.Time, 0.0f);
            EXPECT_EQ(start.Loader->StepIndex, 4) << "no step in the frame the zoom ends";
        }
        if (spinnerFrame == 0 && Spinner() != nullptr)
        {
            spinnerFrame = frame;
            EXPECT_FLOAT_EQ(Spinner()->Animation->position.x, 512.0f);
            EXPECT_FLOAT_EQ(Spinner()->Animation->position.y, 576.0f);
        }
        if (frame < 64)
        {
            EXPECT_EQ(start.Loader->StepIndex, 4) << frame;
        }
        else
        {
            // Four steps are done on entering and the 64th frame adds the fifth, so the index is
            // frame - 59: 5 at frame 64 and 16 at frame 75.
            EXPECT_EQ(start.Loader->StepIndex, frame - 59) << "one step a frame";
        }
        if (SceneManager::PendingScene != nullptr)
        {
            switchFrame = frame;
            EXPECT_EQ(SceneManager::PendingScene, &TheGameScene());
        }
    }
    EXPECT_EQ(zoomEnded, 63);
    EXPECT_EQ(spinnerFrame, 64);
    EXPECT_EQ(switchFrame, 75) << "the twelve steps left, from the 64th frame";
    EXPECT_EQ(start.Loader->StepIndex, LevelLoader::kStepCount);
    EXPECT_TRUE(map.log.empty()) << "nothing drawn or left meanwhile";
}

struct FadeCase
{
    int frames;
    float alpha;
};

TEST_F(StartAlchemyLevelSceneTest, TheMapIsDrawnThroughTheZoomAndFadesFromSixtyToEightyPercent)
{
    // The alpha falls from 1 at 400 ms left to 0 at 200 ms left. After 38 frames 392 ms are left:
    // (392 - 200) / 200 = 0.96; after 44 frames 296 ms give 0.48.
    SceneManager::SwitchTo(&start);
    // Ms left after n frames: 1000 - 16 n.
    const FadeCase cases[] = {
        {1, 1.0f},   {25, 1.0f}, {37, 1.0f}, {38, 0.96f}, {44, 0.48f},
        {47, 0.24f}, {50, 0.0f}, {56, 0.0f}, {62, 0.0f},
    };
    // Frames add up across the cases instead of starting over, so the table must stay in ascending
    // order.
    int done = 0;
    for (const FadeCase& c : cases)
    {
        SCOPED_TRACE(c.frames);
        for (; done < c.frames; ++done)
        {
            Frame();
        }
        map.log.clear();
        map.alphas.clear();
        map.scales.clear();
        start.Draw(nullptr);
        ASSERT_EQ(map.log, (std::vector<std::string>{"under", "map"}));
        const float scale = start.Zoom.GetScale(start.Zoom.Time);
        for (int i = 0; i < 2; ++i)
        {
            EXPECT_NEAR(map.alphas[i], c.alpha, 1e-4f);
            EXPECT_FLOAT_EQ(map.scales[i], scale) << "drawn through the zoom";
        }
        EXPECT_FLOAT_EQ(Engine::Graphics::ViewMatrix().At(0, 0), 1.0f) << "the view restored";
        EXPECT_FLOAT_EQ(Engine::Graphics::ViewMatrix().At(0, 3), 0.0f);
    }
    // The scales still hold the last case, 62 frames in with 8 ms left, when the zoom is almost at
    // its largest.
    EXPECT_GT(map.scales[0], 2.9f);
    // This is the 63rd frame, the one that ends the zoom.
    Frame();
    map.log.clear();
    start.Draw(nullptr);
    EXPECT_TRUE(map.log.empty()) << "nothing once the zoom is over";
}

TEST_F(StartAlchemyLevelSceneTest, ASecondStartMakesANewLoaderAndLeaveTakesTheMapAndSpinnerAlong)
{
    SceneManager::SwitchTo(&start);
    // Seven loader steps run in frames 64 to 70, which takes the index from 4 to 11, in the middle
    // of loading.
    for (int frame = 0; frame < 70; ++frame)
    {
        Frame();
    }
    ASSERT_EQ(start.Loader->StepIndex, 11);
    ASSERT_NE(Spinner(), nullptr);
    EXPECT_FALSE(start.OnBack()) << "Escape does nothing";

    start.Leave(false);
    // Leave is called directly here, so the current scene is cleared by hand. The next frame then
    // updates only buttons, animations and effects, and the second SwitchTo takes over at once.
    SceneManager::CurrentScene = nullptr;
    EXPECT_EQ(map.log, (std::vector<std::string>{"leave"})) << "the map leaves with it";
    EXPECT_EQ(start.Parent, nullptr);
    Frame();
    EXPECT_EQ(Spinner(), nullptr) << "the spinner stopped";

    // Started again: the first start's loader is gone, the zoom and the spinner begin anew.
    start.Parent = &map;
    SceneManager::SwitchTo(&start);
    ASSERT_EQ(SceneManager::CurrentScene, &start);
    EXPECT_EQ(start.Loader->StepIndex, 4);
    EXPECT_FLOAT_EQ(start.ZoomTimer, 1000.0f);
    // The same scene object is started twice, so this flag, set by the first run, has to be
    // cleared on entering.
    EXPECT_FALSE(start.SpinnerStarted);
    for (int frame = 0; frame < 64; ++frame)
    {
        Frame();
    }
    EXPECT_NE(Spinner(), nullptr);
    EXPECT_EQ(start.Loader->StepIndex, 5);
}

} // namespace
