// The settings' full-screen box on a real window (Mesa under Xvfb): the window changes its mode
// and the common skeletons are made again at the scales of the new screen, not of the old one.

#include "Engine/Animation/AnimationCache.h"
#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Desc/DescNode.h"
#include "Engine/Files/FileSystem.h"
#include "Engine/Fonts/FontManager.h"
#include "Engine/Platform/FrameTime.h"
#include "Engine/Platform/Window.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/TextureManager.h"
#include "Engine/Shaders/ShaderList.h"
#include "Engine/Strings/StringTable.h"
#include "game/dialogs/SettingsScene.h"
#include "game/profile/Settings.h"
#include "game/scenes/GUIButtonManager.h"
#include "game/scenes/GameAnimations.h"
#include "game/scenes/GameTextures.h"
#include "game/scenes/SceneManager.h"
#include "game/scenes/SceneRects.h"
#include "game/scenes/SceneRequests.h"
#include "game/scenes/StateButton.h"
#include "game/shell/LoadingScene.h"
#include "game/shell/MainLoop.h"
#include "game/values/DescFile.h"
#include "game/values/GameplaySettings.h"

#include "e2e/gl/GLTestWindow.h"
#include "support/Fixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using Engine::AnimationCache;
using Engine::Graphics;

// The width of the dialog's frame on a posed instance of its skeleton: it follows the scale the
// skeleton was made at. 0 without the instance.
float FrameWidth(const std::string& name)
{
    Engine::SpineAnimation* instance = AnimationCache::Acquire(name);
    if (instance == nullptr)
    {
        return 0.0f;
    }
    // The skeleton needs a pose before a slot can be measured: the clip is started without looping
    // and advanced by zero, so the rectangle is that of its very start.
    instance->Play("", "active", false);
    instance->Advance(0.0f);
    Engine::Rect frame;
    instance->GetSlotRect(frame, "rect_scene_border", {0.0f, 0.0f});
    instance->Stop();
    // Only the difference of the edges counts, so where the instance stands does not matter: edges
    // at 100 and 700 give 600, and at 1.5 times the scale 900.
    return frame.x1 - frame.x0;
}

// Holds a window with shaders, fonts, strings and the common skeletons loaded, so that a real
// scene can be laid out and tapped without the main loop running.
class SettingsFullScreenGLTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ready = GLTesting::OpenWindow();
        userFolder = std::make_unique<Engine::Testing::TempFolder>("qs-fullscreen");
        Engine::FileSystem::DataPath = QS_DATA_DIR;
        Engine::FileSystem::UserPath = userFolder->Path().string();
        // Both paths are set before this call, and the loads below read their files after it.
        Engine::FileSystem::Init();
        Engine::TextureManager::RegisterAllImages();
        std::string shaderError;
        // A failure here is fatal: it ends SetUp and gtest skips the test body, but TearDown still
        // runs.
        ASSERT_TRUE(Engine::LoadShaders(
            Engine::DescNode(std::string("Shaders={ default, multiply }")), shaderError))
            << shaderError;
        std::vector<std::string> fonts;
        Engine::DescNode(ReadScrambledText("fonts.desc")).GetStringList("Fonts", fonts);
        Engine::FontManager::LoadFonts(fonts);
        Engine::FontManager::Loaded = true;
        Engine::StringTable::Load("strings.txt");
        GameplaySettings::Load("gameplay.desc");
        Settings::SetDefaults();
        SceneRequests::Current().OnResize();
        GameAnimations::LoadAni("common.ani");
        GameTextures::LoadFixedTextures();
    }

    void TearDown() override
    {
        // No scene, effect or figure may keep an instance or a texture of what goes below.
        MainLoop::ReleaseScenesAtExit();
        GUIButtonManager::DestroyAll();
        GameTextures::Clear();
        MainLoop::EmptySkeletonCache();
        Engine::FontManager::DeleteAll();
        Engine::TextureManager::DeleteAll();
        // The textures are deleted before this, while the window's OpenGL context still exists.
        GLTesting::CloseWindow();
        userFolder.reset();
    }

    // One step of the program without drawing. The pending scene is applied first, so a scene
    // switched to beforehand gets its first update in this same step.
    static void Frame()
    {
        // A fixed step in place of the clock keeps the run the same on a slow machine.
        Engine::FrameDeltaMs = 20.0f;
        SceneManager::ApplyPending();
        if (SceneManager::CurrentScene != nullptr)
        {
            SceneManager::CurrentScene->Update();
        }
        GUIButtonManager::Update();
        AnimationCache::UpdateAll();
    }

    bool ready = false;
    std::unique_ptr<Engine::Testing::TempFolder> userFolder;
};

TEST_F(SettingsFullScreenGLTest, TheCommonSkeletonsAreMadeAtTheNewScreensScales)
{
    ASSERT_TRUE(ready);
    // The setting starts out equal to the window's real mode, whatever the defaults say, so that
    // toggling the box asks for the other mode.
    Settings::FullScreen = Engine::TheWindow->IsFullscreen();
    const float heightBefore = Graphics::ScreenHeight;
    const float before = FrameWidth("scene_settings");

    SceneManager::CurrentScene = nullptr;
    SettingsScene& settings = TheSettingsScene();
    SceneManager::SwitchTo(&settings);
    Frame();
    ASSERT_NE(settings.FullScreenButton, nullptr);
    const Engine::Point at = SceneRects::Centre(settings.FullScreenButton->GetNormalRect());
    // Press and release at one point make a tap. No frame runs between it and the checks below, so
    // the mode, the size and the loading scene must all have changed within these two calls.
    settings.OnTouchDown(at.x, at.y);
    settings.OnTouchUp(at.x, at.y);

    ASSERT_EQ(Engine::TheWindow->IsFullscreen(), Settings::FullScreen);
    ASSERT_NE(Graphics::ScreenHeight, heightBefore) << "the screen changed its size";
    ASSERT_EQ(SceneManager::CurrentScene, &TheLoadingScene());
    const float made = FrameWidth("scene_settings");
    // A missing instance gives 0, which would also differ from the old width and let the next
    // check pass.
    ASSERT_GT(made, 0.0f);
    EXPECT_NE(made, before) << "made at the scales of the new screen";

    // The same list made afresh on the new screen gives the same scales.
    for (BaseScene* scene : BaseScene::Scenes())
    {
        // Scenes give up their layout instances before the cache that holds the skeletons is
        // emptied.
        scene->ReleaseLayoutAnimation();
    }
    SceneManager::CurrentScene = nullptr;
    MainLoop::EmptySkeletonCache();
    GameAnimations::LoadAni("common.ani");
    EXPECT_FLOAT_EQ(FrameWidth("scene_settings"), made);
}

} // namespace
