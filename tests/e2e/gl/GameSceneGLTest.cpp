// A fixture level loaded by the level loader and entered in the game scene, drawn through the
// real OpenGL renderer (Mesa under Xvfb) with the content the builder makes, and played by mouse
// messages through the window procedure: a chain of three is pressed, dragged and released, and
// the HUD's moves and score change once the flights land. The frame is kept as a picture.

#include "Engine/Animation/AnimationCache.h"
#include "Engine/Desc/DescNode.h"
#include "Engine/Effects/FXManager.h"
#include "Engine/Files/FileSystem.h"
#include "Engine/Fonts/FontManager.h"
#include "Engine/Platform/FrameTime.h"
#include "Engine/Platform/Messages.h"
#include "Engine/Platform/Random.h"
#include "Engine/Platform/Window.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/SpriteSheets.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureManager.h"
#include "Engine/Shaders/ShaderList.h"
#include "Engine/Strings/StringTable.h"
#include "game/board/LevelDesc.h"
#include "game/board/QSField.h"
#include "game/map/DescObstacle.h"
#include "game/play/GameFXHost.h"
#include "game/play/GameScene.h"
#include "game/shell/BaseLoader.h"
#include "game/shell/CellSize.h"
#include "game/shell/DescFile.h"
#include "game/shell/GUIButtonManager.h"
#include "game/shell/GameAnimations.h"
#include "game/shell/GameTextures.h"
#include "game/shell/GameplaySettings.h"
#include "game/shell/LoadingScene.h"
#include "game/shell/MainLoop.h"
#include "game/shell/SceneManager.h"
#include "game/shell/ScoreControl.h"
#include "game/shell/TitleScreen.h"

#include "Engine/Effects/FXBase.h"

#include "e2e/gl/GLTestWindow.h"
#include "e2e/gl/GameSceneFixture.h"
#include "support/Fixtures.h"
#include "support/RecordingSoundImpl.h"
#include "support/TempFolder.h"
#include <GL/glew.h>

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace
{

using Engine::Graphics;

using GameSceneGLTest = GLTesting::GameSceneFixture;

TEST_F(GameSceneGLTest, FixtureLevelIsPlayedByMouseAndItsHudCountsTheLandedChain)
{
    ASSERT_TRUE(Initialised());
    Engine::GameSrand(5);
    TheLevelDesc = LevelDesc();
    TheLevelDesc.LoadText("level099.lvl", Engine::Testing::ReadFixture("play/hud.lvl"), false);
    CurrentLevelId = {99, 0};

    // The loading scene runs the level loader and switches to the game scene.
    TheLoadingScene().SetLevelLoader();
    SceneManager::SwitchTo(&TheLoadingScene());
    for (int i = 0; i < 200 && SceneManager::CurrentScene != &TheGameScene(); ++i)
    {
        Frame();
    }
    ASSERT_EQ(SceneManager::CurrentScene, &TheGameScene());
    ASSERT_NE(dynamic_cast<QSField*>(TheField), nullptr);
    // The goal display: the character with the header and the goals, then the icons fly.
    bool goalShot = false;
    bool iconsFlew = false;
    for (int i = 0; i < 500 && Board().State != QSField::Input; ++i)
    {
        Frame();
        if (!goalShot && Board().State == QSField::GoalShown && Board().GoalTimer < 900.0f)
        {
            std::cout << "goal display: " << SaveFrame("qs-gamescene-goal.png") << "\n";
            goalShot = true;
        }
        iconsFlew = iconsFlew || std::any_of(TheFXHost.Active.begin(), TheFXHost.Active.end(),
                                             [](const auto& fx) { return fx->Layer == 7; });
    }
    ASSERT_EQ(Board().State, QSField::Input) << "the intro and the goal display end";
    EXPECT_TRUE(goalShot);
    EXPECT_TRUE(iconsFlew) << "the goal icons flew to the HUD";
    Frame();

    GameScene& scene = TheGameScene();
    ASSERT_NE(scene.Score, nullptr);
    scene.UpdateLayoutOffset();
    const Engine::Rect movesText = scene.HudRect("rect_tp_text_moves");
    const long movesBefore = RegionSum(movesText);
    std::cout << "level start: " << SaveFrame("qs-gamescene-start.png") << "\n";
    EXPECT_EQ(TheLevelDesc.MovesUsed, 0);
    EXPECT_EQ(TheLevelDesc.Score, 0);

    // The red chain of the top row, pressed, dragged and released through the window procedure.
    Mouse(Engine::Msg::LeftButtonDown, Board().GetCell(0, 0)->centre);
    Frame();
    Mouse(Engine::Msg::MouseMove, Board().GetCell(0, 1)->centre);
    Frame();
    Mouse(Engine::Msg::MouseMove, Board().GetCell(0, 2)->centre);
    Frame();
    Mouse(Engine::Msg::LeftButtonUp, Board().GetCell(0, 2)->centre);
    for (int i = 0; i < 150; ++i)
    {
        Frame();
    }

    EXPECT_EQ(TheLevelDesc.MovesUsed, 1);
    EXPECT_GT(TheLevelDesc.Score, 0) << "the score flights landed";
    EXPECT_EQ(scene.Score->Value, TheLevelDesc.Score) << "the digits follow the score";
    EXPECT_FALSE(scene.LifeNotYetTaken) << "the first move took the life";
    EXPECT_NE(RegionSum(movesText), movesBefore) << "12 moves left became 11";
    std::cout << "after the chain: " << SaveFrame("qs-gamescene-after.png") << "\n";
}

// A sound back-end that also lists the files it was given to decode.
class DecodeCountingSound : public RecordingSoundImpl
{
public:
    DecodeCountingSound(Log& log, std::vector<std::string>& loads)
        : RecordingSoundImpl(log), loads_(loads)
    {
    }
    int32_t LoadSample(const void* data, uint32_t length) override
    {
        loads_.emplace_back(static_cast<const char*>(data), length);
        return RecordingSoundImpl::LoadSample(data, length);
    }

private:
    std::vector<std::string>& loads_;
};

// The loader decodes every picture and sound of the level: once the game scene takes over,
// the goal display, a chain with a bonus, its blast, the falls and the flights decode nothing.
TEST_F(GameSceneGLTest, ALevelDecodesNothingOnceTheLoaderIsDone)
{
    ASSERT_TRUE(Initialised());
    Engine::GameSrand(9);
    // Start-up's share: the texture lists and the mode atlases.
    std::string preload;
    ASSERT_TRUE(Engine::FileSystem::ReadText("textures.preload", preload, false));
    GameTextures::LoadPreloadLists(Engine::DescNode(preload));
    GameAnimations::LoadAnimationsDesc(Engine::DescNode(ReadScrambledText("animations.desc")));
    SceneManager::LayoutAll();
    // Every sound file reads as its name; decodes are counted by name.
    RecordingSoundImpl::Log log;
    std::vector<std::string> soundLoads;
    RecordingSoundImpl::Install(log);
    SoundHost::Init(std::make_unique<DecodeCountingSound>(log, soundLoads));
    bool started = false;
    std::vector<std::string> lateTextures;
    Engine::TextureManager::SetDecodeObserver(
        [&](const std::string& name)
        {
            if (started)
            {
                lateTextures.push_back(name);
            }
        });
    const auto frame = [&]
    {
        // A new loader is not done until its last step.
        started = started || TheLoadingScene().Loader->IsDone();
        Frame();
        SoundHost::Update(20.0f);
    };

    TheLevelDesc = LevelDesc();
    TheLevelDesc.LoadText("level098.lvl", Engine::Testing::ReadFixture("play/preload.lvl"), false);
    CurrentLevelId = {98, 0};
    TheLoadingScene().SetLevelLoader();
    SceneManager::SwitchTo(&TheLoadingScene());
    // The game scene of the test before is still current until the switch.
    for (int i = 0; i < 300 && !(started && SceneManager::CurrentScene == &TheGameScene()); ++i)
    {
        frame();
    }
    ASSERT_TRUE(started);
    ASSERT_EQ(SceneManager::CurrentScene, &TheGameScene());
    const size_t loadedByTheLoader = soundLoads.size();
    for (int i = 0; i < 500 && Board().State != QSField::Input; ++i)
    {
        frame();
    }
    ASSERT_EQ(Board().State, QSField::Input);
    // The top row's chain ends on its bonus chip, which blasts beside the plate below.
    Mouse(Engine::Msg::LeftButtonDown, Board().GetCell(0, 0)->centre);
    frame();
    Mouse(Engine::Msg::MouseMove, Board().GetCell(0, 1)->centre);
    frame();
    Mouse(Engine::Msg::MouseMove, Board().GetCell(0, 2)->centre);
    frame();
    Mouse(Engine::Msg::LeftButtonUp, Board().GetCell(0, 2)->centre);
    for (int i = 0; i < 300; ++i)
    {
        frame();
    }
    EXPECT_EQ(TheLevelDesc.MovesUsed, 1);
    EXPECT_GT(log.plays.size(), 0u) << "the move played its sounds";
    const std::vector<std::string> lateSounds(
        soundLoads.begin() + static_cast<std::ptrdiff_t>(loadedByTheLoader), soundLoads.end());
    EXPECT_EQ(lateTextures, std::vector<std::string>{});
    EXPECT_EQ(lateSounds, std::vector<std::string>{});

    Engine::TextureManager::SetDecodeObserver(nullptr);
    RecordingSoundImpl::Remove();
}

// The pixels of one drawing, the opaque pictures drawn as they blend and then unblended.
struct BlendedAndUnblended
{
    std::vector<uint8_t> blended;
    std::vector<uint8_t> again;
    std::vector<uint8_t> unblended;
};

// Opaque pictures (the title, the splash, the loading background, the level's background) are
// drawn with blending off; every pixel of those screens and of a level frame stays the same.
TEST_F(GameSceneGLTest, OpaquePicturesDrawnUnblendedLeaveEveryPixelAsItWas)
{
    ASSERT_TRUE(Initialised());
    Engine::GameSrand(4);
    // Frames are drawn with no time passing, so each drawing shows the same moment.
    const auto draw = [](const std::function<void()>& paint)
    {
        Engine::FrameDeltaMs = 0.0f;
        BlendedAndUnblended result;
        int width = 0;
        int height = 0;
        for (std::vector<uint8_t>* pixels : {&result.blended, &result.again, &result.unblended})
        {
            Engine::Graphics::DrawOpaqueUnblended = pixels == &result.unblended;
            GLTesting::BeginFrame();
            paint();
            *pixels = ReadFrame(width, height);
        }
        Engine::Graphics::DrawOpaqueUnblended = true;
        return result;
    };
    const auto expectSame = [](const BlendedAndUnblended& frame, const char* what)
    {
        ASSERT_EQ(frame.again, frame.blended) << what << ": the drawing repeats itself";
        size_t differing = 0;
        for (size_t i = 0; i < frame.blended.size(); ++i)
        {
            differing += frame.blended[i] != frame.unblended[i] ? 1 : 0;
        }
        EXPECT_EQ(differing, 0u) << what;
    };

    TitleScreen& title = TheTitleScreen();
    ASSERT_NE(title.LoadTitleTexture(), nullptr);
    title.SplashTimer = 0.0f;
    const BlendedAndUnblended titleFrame = draw([&] { title.Draw(nullptr); });
    EXPECT_TRUE(title.LoadTitleTexture()->opaque) << "a JPEG picture has no alpha";
    expectSame(titleFrame, "title");
    title.SplashCounter = 1;
    title.SplashTimer = 1000.0f;
    expectSame(draw([&] { title.Draw(nullptr); }), "splash");
    title.SplashTimer = -1.0f;
    title.SplashCounter = 0;

    TheLevelDesc = LevelDesc();
    TheLevelDesc.LoadText("level097.lvl", Engine::Testing::ReadFixture("play/preload.lvl"), false);
    CurrentLevelId = {97, 0};
    TheLoadingScene().SetLevelLoader();
    SceneManager::SwitchTo(&TheLoadingScene());
    for (int i = 0; i < 100 && SceneManager::CurrentScene != &TheLoadingScene(); ++i)
    {
        Frame();
    }
    ASSERT_EQ(SceneManager::CurrentScene, &TheLoadingScene());
    expectSame(draw([] { MainLoop::Render(); }), "loading scene");

    for (int i = 0; i < 300 && SceneManager::CurrentScene != &TheGameScene(); ++i)
    {
        Frame();
    }
    ASSERT_EQ(SceneManager::CurrentScene, &TheGameScene());
    for (int i = 0; i < 500 && Board().State != QSField::Input; ++i)
    {
        Frame();
    }
    ASSERT_EQ(Board().State, QSField::Input);
    // A chain held: the chips outside its colour are dimmed over the background.
    Mouse(Engine::Msg::LeftButtonDown, Board().GetCell(0, 0)->centre);
    Frame();
    Mouse(Engine::Msg::MouseMove, Board().GetCell(0, 1)->centre);
    Frame();
    const BlendedAndUnblended level = draw([] { MainLoop::Render(); });
    expectSame(level, "level frame");
    Mouse(Engine::Msg::LeftButtonUp, Board().GetCell(0, 1)->centre);
    Frame();
}

} // namespace
