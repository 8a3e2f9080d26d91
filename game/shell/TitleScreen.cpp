/*
 * Runs the start-up screen as a small state machine on SplashTimer. Above 0, Update counts a
 * splash picture down and Draw shows it; otherwise Update steps the loader and Draw shows the
 * title picture. Flags read from the loader start the splash pictures and the menu music. Once the
 * loader reports done, Update turns to the base scene and requests the next scene, setting up the
 * loading scene before switching to it.
 */
#include "game/shell/TitleScreen.h"

#include "Engine/Files/FileSystem.h"
#include "Engine/Platform/FrameTime.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureManager.h"
#include "Engine/Sound/SoundHost.h"
#include "game/play/AutoTest.h"
#include "game/play/StartAutoTestScene.h"
#include "game/profile/Settings.h"
#include "game/scenes/GameTextures.h"
#include "game/scenes/SceneManager.h"
#include "game/scenes/SceneRequests.h"
#include "game/shell/GameLoader.h"
#include "game/shell/LoadingScene.h"
#include "game/values/LevelId.h"

#include <algorithm>
#include <string>

namespace
{
constexpr const char* kTitleTexture = "titlescreen.jpg";
constexpr const char* kMenuMusic = "music_menu.ogg";

void StartMenuMusic()
{
    SoundHost::LoadMusic(kMenuMusic);
    auto music = SoundHost::Musics.find(kMenuMusic);
    // The map shows whether the load gave a track; without an entry the screen stays silent.
    if (music != SoundHost::Musics.end())
    {
        SoundHost::PlayMusic(music->second, false);
    }
}

void PrepareFirstLevel()
{
    const LevelId first{1, LevelKind::Match3};
    CurrentLevelId = first;
    SceneRequests::Current().PrepareLevel(first);
    TheLoadingScene().SetLevelLoaderWithTextures();
}
} // namespace

TitleScreen::TitleScreen() : BaseScene(SceneId::TitleScreen)
{
    DescNames.push_back("titlescreen");
}

void TitleScreen::DestroyControls()
{
    ReleaseTextures();
    ControlsCreated = false;
}

void TitleScreen::Update()
{
    // The update whose step finishes the loader still returns below, so leaving begins on the next
    // update at the earliest.
    if (!TheGameLoader().IsDone())
    {
        StepLoading();
        return;
    }
    BaseScene::Update();
    LeaveWhenLoaded();
}

void TitleScreen::StepLoading()
{
    GameLoader& loader = TheGameLoader();
    // No loader step runs while a splash picture shows.
    if (SplashTimer > 0.0f)
    {
        NextSplash();
    }
    else
    {
        loader.Step();
    }
    // Tested again rather than in an else, so a splash can start in the same update as the loader
    // step before it.
    if (SplashTimer <= 0.0f && loader.SplashFlag)
    {
        NextSplash();
    }
    if (loader.MusicFlag)
    {
        StartMenuMusic();
    }
}

void TitleScreen::LeaveWhenLoaded()
{
    // The choice is made once; the switch takes effect when this scene is inactive.
    if (SceneManager::PendingScene != nullptr)
    {
        return;
    }
    // Automatic tests win over a first launch, so level 1 is not prepared for them.
    if (AutoTestsEnabled())
    {
        SceneManager::SwitchTo(&TheStartAutoTestScene());
        return;
    }
    if (Settings::FirstLaunch)
    {
        PrepareFirstLevel();
    }
    else
    {
        TheLoadingScene().SetMapLoader();
    }
    SceneManager::SwitchTo(&TheLoadingScene());
}

void TitleScreen::NextSplash()
{
    // The idle value -1 clamps to 0 and goes straight on to the next picture; 1500 less a 16 ms
    // frame gives 1484 and returns below.
    SplashTimer = std::max(0.0f, SplashTimer - Engine::FrameDeltaMs);
    if (SplashTimer != 0.0f)
    {
        return;
    }
    ++SplashCounter;
    // A missing picture sets -1, which ends the run and lets the loader step again.
    SplashTimer = LoadSplash() != nullptr ? kSplashMs : -1.0f;
    // The display takes its time to change mode: the first splash waits for it, with its picture
    // or without.
    if (Settings::FullScreen && SplashCounter == 1)
    {
        // Gives 4500 ms with a picture and 2999 without one.
        SplashTimer += kFullScreenExtraMs;
    }
}

Engine::Texture* TitleScreen::LoadSplash() const
{
    return Engine::TextureManager::GetTexture("splash" + std::to_string(SplashCounter) + ".jpg");
}

Engine::Texture* TitleScreen::LoadTitleTexture() const
{
    return Engine::TextureManager::GetLocalizedTexture(kTitleTexture,
                                                       Engine::FileSystem::LanguageSuffix);
}

void TitleScreen::Draw(const float*)
{
    if (SplashTimer > 0.0f)
    {
        DrawSplash();
    }
    else
    {
        DrawTitle();
    }
    Engine::Graphics::BindTexture(nullptr);
}

void TitleScreen::DrawSplash()
{
    DrawScreenPicture(LoadSplash());
}

void TitleScreen::DrawTitle()
{
    DrawScreenPicture(LoadTitleTexture());
}

void TitleScreen::ReleaseTextures()
{
    BaseScene::ReleaseTextures();
    Engine::Texture* title = Engine::TextureManager::FindTexture(kTitleTexture);
    if (title != nullptr && title->glId != -1 && Engine::TheRenderer != nullptr)
    {
        Engine::TheRenderer->DeleteTexture(title);
    }
}

void TitleScreen::Layout(bool skipBind)
{
    BaseScene::Layout(skipBind);
    if (Controls.empty())
    {
        return;
    }
    const float width = Engine::Graphics::ScreenWidth;
    const float height = Engine::Graphics::ScreenHeight;
    // Without its anchor the layout has nothing to bind to the bottom and stays where it is.
    const GUIControl* anchor = FindControl("rect_bind_to_bottom");
    if (anchor == nullptr)
    {
        return;
    }
    // Taken once before the loop, so all controls shift equally: height 1920 with the anchor's
    // bottom at 1280 moves them down by 640.
    const float d = height - anchor->Rect.y1;
    if (d == 0.0f)
    {
        return;
    }
    for (GUIControl& control : Controls)
    {
        control.Rect.y0 += d;
        control.Rect.y1 += d;
    }
    // Widens from the left edge on landscape or square screens: 1600 by 800 doubles each x, so 100
    // becomes 200.
    if (height <= width)
    {
        const float stretch = width / height;
        for (GUIControl& control : Controls)
        {
            control.Rect.x0 *= stretch;
            control.Rect.x1 *= stretch;
        }
    }
}

void DrawScreenPicture(Engine::Texture* texture)
{
    Engine::Graphics::BindTexture(texture);
    Engine::Graphics::DrawScreenCover(
        {Engine::Graphics::ScreenWidth * 0.5f, Engine::Graphics::ScreenHeight * 0.5f},
        Engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
}

// Built on the first call and kept until exit, so the splash counter and timer outlive a scene
// change.
TitleScreen& TheTitleScreen()
{
    static TitleScreen scene;
    return scene;
}
