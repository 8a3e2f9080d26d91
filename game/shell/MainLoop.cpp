/*
 * Runs the program from window to exit. Run() opens the window, takes the loader's first step,
 * shows the title and enters the message loop, which handles every waiting message before it runs
 * a frame. A frame advances the clock, updates the current scene and the services, then draws.
 * After the loop OnExit() saves the profile, but only if it was read, and Shutdown() releases
 * everything in an order that frees users before what they use. QuitRequested ends the loop;
 * StartFailed keeps it from starting and sets the exit status.
 */
#include "game/shell/MainLoop.h"

#include "Engine/Animation/AnimationCache.h"
#include "Engine/Core/StringUtils.h"
#include "Engine/Files/FileSystem.h"
#include "Engine/Fonts/FontManager.h"
#include "Engine/Platform/FrameTime.h"
#include "Engine/Platform/Log.h"
#include "Engine/Platform/MessageBox.h"
#include "Engine/Platform/Paths.h"
#include "Engine/Platform/SdlEventPump.h"
#include "Engine/Platform/Window.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/SpriteSheets.h"
#include "Engine/Render/TextureManager.h"
#include "Engine/Services/CallQueue.h"
#include "Engine/Services/Facebook.h"
#include "Engine/Services/Notifications.h"
#include "Engine/Services/Store.h"
#include "Engine/Sound/SoundHost.h"
#include "game/board/BaseField.h"
#include "game/board/DescObstacle.h"
#include "game/dialogs/DailyBonuses.h"
#include "game/dialogs/WheelOfFortuneScene.h"
#include "game/map/LevelPacks.h"
#include "game/map/MapWater.h"
#include "game/play/AlchemyData.h"
#include "game/play/GameFX.h"
#include "game/play/GameFXHost.h"
#include "game/profile/Analytics.h"
#include "game/profile/BoosterHost.h"
#include "game/profile/Buildings.h"
#include "game/profile/CrossPromo.h"
#include "game/profile/LivesRefillTimer.h"
#include "game/profile/Players.h"
#include "game/profile/RequestStore.h"
#include "game/profile/RfmData.h"
#include "game/profile/Settings.h"
#include "game/profile/SpecialOffers.h"
#include "game/profile/Statistics.h"
#include "game/profile/achievements/AchievementManager.h"
#include "game/scenes/BaseScene.h"
#include "game/scenes/GUIButtonManager.h"
#include "game/scenes/GameAnimations.h"
#include "game/scenes/GameTextures.h"
#include "game/scenes/ResourceBar.h"
#include "game/scenes/SceneManager.h"
#include "game/scenes/SceneRequests.h"
#include "game/shell/GameLoader.h"
#include "game/shell/TitleScreen.h"
#include "game/values/CellSize.h"
#include "game/values/LevelId.h"

// Both paths are empty until Run() sets them, ahead of the loader's first step.
std::string DataPath;
std::string UserPath;

namespace MainLoop
{
// The time of the first frame; frame times are counted in ms from here, which keeps them small
// enough for 32 bits.
Engine::UnixTime ClockBase;
bool ClockStarted = false;
int32_t LastFrameMs = 0;
// Real ms since the last frame, from 1 to 10000 once a frame has run. Engine::FrameDeltaMs is the
// same time with a lower cap.
uint32_t FrameDelta = 0;
bool LeftButtonHeld = false;
// True while the next mouse move must ask the window to report the pointer leaving.
bool TrackLeaveArmed = true;
bool StartFailed = false;

namespace
{
const float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
// 1800000 ms are 30 minutes.
constexpr float kDailyCheckPeriodMs = 1800000.0f;
constexpr uint32_t kMaxFrameDelta = 10000;

BaseScene* Scene()
{
    return SceneManager::CurrentScene;
}

void SetCursor(intptr_t lParam)
{
    CursorX = static_cast<float>(Engine::LParamX(lParam));
    CursorY = static_cast<float>(Engine::LParamY(lParam));
}

// Ends a press without a release, so the scene gets a cancel and not a touch up. The held flag is
// cleared even without a scene, or later moves would count as a drag.
void CancelTouch(intptr_t lParam)
{
    SetCursor(lParam);
    if (Scene() != nullptr)
    {
        Scene()->OnTouchCancel();
    }
    LeftButtonHeld = false;
}

} // namespace

// Must run once per frame, before anything that reads the frame time. On the first call the base
// is now and the last frame is 0, so the delta comes out near 0 and is raised to at least 1.
void AdvanceFrameClock()
{
    if (!ClockStarted)
    {
        ClockBase = Engine::UnixTimeNow();
        ClockStarted = true;
    }
    Engine::UnixTime now = Engine::UnixTimeNow();
    // The microsecond part may be negative and still adds up: from 10 s 900000 to 12 s 100000
    // gives 2 * 1000 - 800 = 1200 ms.
    int64_t nowMs64 = (now.seconds - ClockBase.seconds) * 1000 +
                      (now.microseconds - ClockBase.microseconds) / 1000;
    int32_t nowMs = static_cast<int32_t>(nowMs64);
    // Unsigned on purpose: a clock that went backwards wraps to a huge delta and counts as 10000.
    uint32_t delta = static_cast<uint32_t>(nowMs) - static_cast<uint32_t>(LastFrameMs);
    if (delta >= kMaxFrameDelta)
    {
        delta = kMaxFrameDelta;
    }
    else if (delta == 0)
    {
        // Two frames within the same ms still move time on, so the delta is never zero.
        delta = 1;
    }
    FrameDelta = delta;
    LastFrameMs = nowMs;
    // Game time slows down after a long stall instead of jumping: steps above kMaxFrameStepMs are
    // cut to it, while FrameDelta keeps the longer time.
    Engine::FrameDeltaMs = std::min(kMaxFrameStepMs, static_cast<float>(FrameDelta));
}

// The clock comes first because the updates below use its delta. Queued calls and the pending
// scene change come before the scene's update, and Scene() is read again afterwards, so the scene
// that is current by then gets the update.
void Update()
{
    AdvanceFrameClock();
    Engine::CallQueue::Drain();
    SceneManager::ApplyPending();
    if (Scene() != nullptr)
    {
        Scene()->Update();
    }
    GUIButtonManager::Update();
    Engine::AnimationCache::UpdateAll();
    TheFXHost.Update();
    Engine::Store::Update();
    TheLivesRefillTimer().Tick();
    SoundHost::Update(Engine::FrameDeltaMs);
    BoosterHost::CheckTimers();
    DailyCheckCountdown -= Engine::FrameDeltaMs;
    if (DailyCheckCountdown < 0.0f)
    {
        DailyBonuses::CheckDue();
        // Starts a full period again; the time by which the countdown overshot zero is not carried
        // over.
        DailyCheckCountdown = kDailyCheckPeriodMs;
    }
    SpecialOffers::Update();
    Settings::AddGameTime();
}

// Draws from back to front: the scene's under part, the effect layers, the scene itself, then the
// overlay and interface effects on top. Without a renderer the frame setup is skipped, but the
// scene and effects are still asked to draw.
void Render()
{
    Engine::Renderer* renderer = Engine::TheRenderer;
    if (renderer != nullptr)
    {
        renderer->SetFullViewport();
        renderer->SetModelMatrix(Engine::Graphics::ModelMatrix());
        renderer->SetProjectionMatrix(Engine::Graphics::ProjectionMatrix());
        renderer->BeginFrame();
        renderer->Clear(Engine::Color{0.0f, 0.0f, 0.0f, 1.0f});
    }
    if (Scene() != nullptr)
    {
        Scene()->DrawUnder(kWhite);
    }
    GameFX::DrawLayers();
    if (Scene() != nullptr)
    {
        Scene()->Draw(kWhite);
    }
    TheFXHost.DrawLayer(FXLayer::Overlay);
    TheFXHost.DrawLayer(FXLayer::Interface);
    if (renderer != nullptr)
    {
        renderer->EndFrame();
    }
}

void RunFrame(Engine::Window* window)
{
    if (Scene() != nullptr)
    {
        Update();
        Render();
    }
    else
    {
        // With no scene there is nothing to update or draw, but queued calls still run.
        Engine::CallQueue::Drain();
    }
    if (window != nullptr)
    {
        window->SwapBuffers();
    }
}

// Takes one message at a time and runs a frame only when none is waiting, so input is handled
// before the frame that shows its effect. A quit message ends the loop at once, without a dispatch
// or another frame. The flag is tested again on each turn, so a dispatch or a frame may also end
// the loop by setting it.
void RunMessageLoop(Engine::MessageSource& source,
                    const std::function<void(const Engine::Message&)>& dispatch,
                    const std::function<void()>& frame)
{
    while (!QuitRequested)
    {
        Engine::Message message;
        if (source.Peek(message))
        {
            if (message.message == Engine::Msg::Quit)
            {
                QuitRequested = true;
                return;
            }
            dispatch(message);
            continue;
        }
        frame();
    }
}

// Turns window messages into scene calls. The scene may be null, so direct calls to it are
// guarded; the result is 0 for every message.
intptr_t WindowProc(Engine::Window& window, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    using namespace Engine;
    switch (message)
    {
    case Msg::Close:
        Quit();
        return 0;
    case Msg::KeyDown:
        if (Scene() != nullptr)
        {
            if (wParam == VKey::Escape)
            {
                Scene()->OnBack();
            }
            else
            {
                Scene()->OnKeyDown(static_cast<int>(wParam));
            }
        }
        return 0;
    case Msg::Activate:
        return 0;
    case Msg::Size:
        // Resized from outside: the game lays itself out for the new size.
        if (window.TakeDrawableSize())
        {
            OnWindowResized();
        }
        return 0;
    case Msg::SysCommand:
        // Screen saver and monitor power-down are swallowed; nothing else reaches us here.
        return 0;
    case Msg::MouseMove:
        SetCursor(lParam);
        // Moves reach the scene only as part of a drag with the left button held.
        if (LeftButtonHeld && Scene() != nullptr)
        {
            Scene()->OnTouchMove(CursorX, CursorY);
        }
        // One request lasts until the pointer leaves; MouseLeave arms it again, so the first move
        // after a return asks anew.
        if (TrackLeaveArmed)
        {
            window.TrackPointerLeave();
            TrackLeaveArmed = false;
        }
        return 0;
    case Msg::LeftButtonDown:
        SetCursor(lParam);
        SceneManager::ForwardTouchDown(CursorX, CursorY);
        LeftButtonHeld = true;
        return 0;
    case Msg::LeftButtonUp:
        SetCursor(lParam);
        if (Scene() != nullptr)
        {
            Scene()->OnTouchUp(CursorX, CursorY);
        }
        LeftButtonHeld = false;
        return 0;
    case Msg::RightButtonDown:
        CancelTouch(lParam);
        return 0;
    case Msg::MouseLeave:
        TrackLeaveArmed = true;
        CancelTouch(lParam);
        return 0;
    case Msg::MouseWheel:
        // The wheel is played as a short drag from a point off the screen: down at (-100, -100),
        // then a move in y by the wheel's delta. A delta of 120 moves it to y = 20. It ends with a
        // cancel, not a release, and the cursor stays at that point until the next mouse message.
        CursorX = -100.0f;
        CursorY = -100.0f;
        SceneManager::ForwardTouchDown(CursorX, CursorY);
        CursorY += static_cast<float>(WheelDelta(wParam));
        SceneManager::ForwardTouchMove(CursorX, CursorY);
        if (Scene() != nullptr)
        {
            Scene()->OnTouchCancel();
        }
        return 0;
    default:
        return 0;
    }
}

// Only pauses the sounds and posts the quit message; the loop ends when it takes that message, and
// the saving follows in Run().
void Quit()
{
    if (SoundHost::Backend() != nullptr)
    {
        SoundHost::Backend()->PauseAll();
    }
    Engine::TheMessageQueue().PostQuit(0);
}

// Both flags are set before the box is shown: the first makes Run() skip the title and return the
// failure status, the second keeps the message loop from starting.
void FailStart(const std::string& reason)
{
    StartFailed = true;
    QuitRequested = true;
    Engine::ShowWarningMessageBox(u"Quillstream cannot start", Engine::Utf8ToWide(reason));
}

// Picks the smallest of 32, 48, 64, 96 and 128 that holds half a cell, with 128 as the limit. A
// cell of 100 gives a half of 50 and so 64; a cell of 65 halves to 32 in whole numbers and stays
// at 32.
int CursorSizeForCell(int cellSize)
{
    int half = cellSize / 2;
    if (half <= 32)
    {
        return 32;
    }
    if (half <= 48)
    {
        return 48;
    }
    if (half <= 64)
    {
        return 64;
    }
    return half <= 96 ? 96 : 128;
}

void ApplyFullScreen(bool on)
{
    if (Engine::TheWindow == nullptr)
    {
        return;
    }
    Engine::TheWindow->SetFullscreen(on);
    SceneRequests::Current().OnResize();
    // Comes after the resize call, so the cursor follows a cell size that the new layout has
    // changed.
    Engine::TheWindow->SetCursorSize(CursorSizeForCell(static_cast<int>(CellSize)));
}

// Depends on the current folder at the time of the call, not on where the program file lies.
std::string GetDataPath()
{
    return Engine::PathAppend(Engine::GetCurrentFolder(), "data");
}

// Creates the folders from the outside in, since the inner one needs its parent, and returns the
// inner path.
std::string UserPathUnder(const std::string& appData, const std::u16string& baseName)
{
    std::string maker = Engine::PathAppend(appData, "Brimlow");
    Engine::CreateFolder(maker);
    std::string path = Engine::PathAppend(maker, Engine::NarrowToAscii(baseName));
    Engine::CreateFolder(path);
    return path;
}

std::string GetUserPath()
{
    return UserPathUnder(Engine::GetAppDataFolder(), Engine::GetExecutableBaseName());
}

// The first language in the list whose text file can be read wins: with both "de" and "fr" present
// it is "de". If none is found, the suffix stays as it was.
void ChooseLanguage()
{
    static const char* const kCodes[] = {"de", "es", "fr", "it", "ja", "ko",
                                         "nl", "pl", "pt", "ru", "sv"};
    for (const char* code : kCodes)
    {
        Engine::FileNode* node = Engine::FileSystem::Find(std::string("strings_") + code + ".txt");
        std::u16string text;
        // Read as UTF-16 without descrambling: only an empty file is passed over.
        if (node != nullptr && node->ReadWideText(text, false))
        {
            Engine::FileSystem::LanguageSuffix = code;
            return;
        }
    }
}

void StartUp()
{
    int64_t now = Engine::NowSeconds();
    RfmData::AddActivation(now);
    // OnExit() takes the session's length from this time.
    TheStatistics().SessionStartTime = now;
    Analytics::OnAppStart();
}

// Runs before Shutdown(), as it still needs the scene, the effects and the profile. The scene is
// told first, so what it changes on its way out is part of the saves and reports below.
void OnExit()
{
    if (Scene() != nullptr)
    {
        Scene()->OnAppExit();
    }
    // Diamonds still in the air reach the purse and "settings.txt" before the effects go, and the
    // statistics saved below count them.
    GameFX::LandPendingDiamondFlights();
    RfmData::CountPlayingDay();
    RfmData::Save();
    if (TheStatistics().CurrentGameSession > 0)
    {
        TheStatistics().Save();
    }
    LevelId level = CurrentLevelId;
    // With no level selected, the level packs are asked for the last open one to report. The copy
    // is changed, not CurrentLevelId.
    if (level.number == -1)
    {
        LevelPacks::LastOpenLevel(level);
    }
    int seconds = static_cast<int>(Engine::NowSeconds() - TheStatistics().SessionStartTime);
    Analytics::BroadcastSessionFinished(SessionFinishedEvent{
        level, TheStatistics().CurrentGameSession, seconds, Settings::Money[Settings::LivesPurse],
        TheStatistics().LevelsStarted, Scene() != nullptr ? Scene()->Id() : SceneId::None});
    Analytics::BroadcastAppExit();
    AchievementManager::SaveProgress();
}

void ReleaseCachedInstanceUsers()
{
    DeleteTheField();
    // Diamonds still in the air land first.
    GameFX::DeleteAllEffects();
    GameAnimations::StopTutorialCharacter();
    TheWheelOfFortuneScene().ForgetWheelAnimation();
}

// Scenes are static objects that live on after Run(), so their animations, controls and parent
// links are let go here, while the engine's caches still exist.
void ReleaseScenesAtExit()
{
    SceneManager::PendingScene = nullptr;
    SceneManager::CurrentScene = nullptr;
    for (BaseScene* scene : BaseScene::Scenes())
    {
        scene->ReleaseLayoutAnimation();
        scene->Controls.clear();
        scene->Parent = nullptr;
    }
    ResourceBar::DiamondsMount = nullptr;
    ResourceBar::LivesMount = nullptr;
}

// The order matters: scenes let go of their animations before the skeleton cache is emptied, the
// game's texture tables are cleared before the textures are deleted, and the renderer shuts down
// after the textures.
void Shutdown()
{
    ReleaseScenesAtExit();
    EmptySkeletonCache();
    if (Engine::Notifications* notifications = Engine::Notifications::Instance())
    {
        notifications->DeleteImpl();
    }
    if (Engine::Facebook* social = Engine::Facebook::Instance())
    {
        social->DeleteImpl();
    }
    Engine::Store::Provider.reset();
    Engine::FontManager::DeleteAll();
    DescObstacle::Clear();
    Engine::SpriteSheets::DeleteAll();
    GameTextures::Clear();
    Engine::TextureManager::DeleteAll();
    Engine::TextureManager::DeleteAllAtlases();
    MapWater::Cleanup();
    if (Engine::TheRenderer != nullptr)
    {
        Engine::TheRenderer->Shutdown();
    }
    // The profile's registries last, after everything that could still read them.
    RfmData::Clear();
    AchievementManager::Shutdown();
    LevelPacks::Clear();
    CrossPromo::Clear();
    RequestStore::Clear();
    Players::Clear();
    AlchemyData::Clear();
    Buildings::Shutdown();
}

// The optional callback runs after each frame, once its buffers have been swapped. Returns 0, or
// kStartFailedStatus after a failed start.
int Run(const std::function<void(Engine::Window&)>& afterFrame)
{
    Engine::Window window;
    window.Create(WindowProc);
    // Points at a local object, so it is set back to null before this function returns.
    Engine::TheWindow = &window;
    window.Show();

    DataPath = GetDataPath();
    UserPath = GetUserPath();
    Analytics::Init();

    // A scene set before the call is kept, and then neither the loader's first step nor the title
    // is started here.
    if (SceneManager::CurrentScene == nullptr)
    {
        TheGameLoader().Step();
        if (!StartFailed)
        {
            SceneManager::SwitchTo(&TheTitleScreen());
        }
    }
    if (!StartFailed)
    {
        ChooseLanguage();
        StartUp();
    }

    Engine::MessageQueue& queue = Engine::TheMessageQueue();
    queue.SetPump([](Engine::MessageQueue& q) { Engine::TheSdlEventPump().Pump(q); });
    // After a failed start the loop is left out, but the shutdown below still runs.
    if (!QuitRequested)
    {
        RunMessageLoop(
            queue, [&window](const Engine::Message& message) { window.Dispatch(message); },
            [&window, &afterFrame]
            {
                RunFrame(&window);
                if (afterFrame)
                {
                    afterFrame(window);
                }
            });
    }

    // Ended during the start: the saves not read yet would be written with their start values.
    if (TheGameLoader().ProfileRead())
    {
        OnExit();
    }
    else
    {
        Engine::Log("The start-up ended before the profile was read: no exit saves\n");
    }
    // The window is destroyed only afterwards, so it still exists while the textures and the
    // renderer are released.
    Shutdown();
    Engine::TheWindow = nullptr;
    window.Destroy();
    return StartFailed ? kStartFailedStatus : 0;
}
} // namespace MainLoop
