#pragma once
// A fresh profile with the dialogs' shipped layout files in the data folder, the scene manager
// and the GUI registry empty, a known screen and frame step; a logging stand-in for the map and
// a fixture dialog with one action button.

#include "game/profile/ProfileTestSupport.h"
#include "game/scenes/SceneTestSupport.h"

#include "Engine/Files/FileSystem.h"
#include "Engine/Files/Scrambler.h"
#include "Engine/Platform/FrameTime.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Sound/SoundHost.h"
#include "game/dialogs/AddMoneyScene.h"
#include "game/dialogs/RefillLivesScene.h"
#include "game/scenes/Button.h"
#include "game/scenes/DialogScene.h"
#include "game/scenes/GUIButtonManager.h"
#include "game/scenes/GUIElement.h"
#include "game/scenes/SceneManager.h"
#include "game/scenes/SceneRects.h"
#include "game/values/ControlId.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace DialogTesting
{

// The map's stand-in: it logs what the framework asks of it and, as the map does, its Leave
// frees every GUI element at once.
class MapStandIn : public ::LoggingScene
{
public:
    MapStandIn(std::string name, std::vector<std::string>& log)
        : LoggingScene(SceneId::Map, std::move(name), log)
    {
    }
    ~MapStandIn() = default;

    void Leave(bool returning) override
    {
        LoggingScene::Leave(returning);
        GUIButtonManager::DestroyAll();
    }
};

// A dialog with one action button and a close button, both from controls it is given directly.
class FixtureDialog : public DialogScene
{
public:
    explicit FixtureDialog(std::string name = "dialog", std::vector<std::string>* log = nullptr,
                           Placement placement = Placement::Screen)
        : DialogScene(SceneId::RefillLives, placement), Name(std::move(name)), Log(log)
    {
    }
    ~FixtureDialog() = default;

    // Controls in screen pixels; the layout keeps them while the screen size stays.
    void SetControls(std::vector<GUIControl> controls)
    {
        Controls = std::move(controls);
        LastScreenWidth = Engine::Graphics::ScreenWidth;
        LastScreenHeight = Engine::Graphics::ScreenHeight;
    }
    static GUIControl Control(const std::string& name, const Engine::Rect& rect)
    {
        GUIControl control;
        control.Name = name;
        control.Rect = rect;
        return control;
    }

    void Draw(const float*) override
    {
        if (Log != nullptr)
        {
            Log->push_back(Name + " draw");
        }
    }
    // The elements this dialog owns now.
    size_t OwnElements() const
    {
        const auto& elements = GUIButtonManager::Elements();
        const auto& queued = GUIButtonManager::DeletionQueue();
        return static_cast<size_t>(std::count_if(elements.begin(), elements.end(),
                                                 [&](const std::unique_ptr<GUIElement>& e)
                                                 {
                                                     return e->OwnerScene == this &&
                                                            std::find(queued.begin(), queued.end(),
                                                                      e.get()) == queued.end();
                                                 }));
    }

    Button* Action = nullptr;
    int actions = 0;
    std::string Name;
    std::vector<std::string>* Log;

protected:
    void LayOutButtons(bool create) override
    {
        const Engine::Point none;
        if (create)
        {
            if (FindControl("action") != nullptr)
            {
                Action = CreateButton(ControlId::OK, "action", "action", "", none);
            }
            if (FindControl("cmn_button_close") != nullptr)
            {
                CloseButton = CreateButton(ControlId::Close, "cmn_button_close", "cmn_button_close",
                                           "", none);
            }
        }
        PlaceButton(Action, "action", "action", none);
        PlaceButton(CloseButton, "cmn_button_close", "cmn_button_close", none);
    }
    bool OnButton(GUIElement* clicked) override
    {
        if (clicked != nullptr && clicked == Action)
        {
            ++actions;
        }
        return false;
    }
    void ForgetButtons() override { Action = nullptr; }
};

// An atlas whose page holds one region "rect", for the fixture skeletons.
inline const char* const kFixtureAtlas = R"(
fixture_page.png
size: 16,16
format: RGBA8888
filter: Linear,Linear
repeat: none
rect
  rotate: false
  xy: 0, 0
  size: 8, 8
  orig: 8, 8
  offset: 0, 0
  index: -1
)";

// A dialog layout: the frame 400 x 300 round the origin, the action's slot 100 x 50 at (120, 60)
// (y up), the bar's bounds 200 x 100 hanging below the origin; the four state animations and a
// loop.
inline const char* const kFixtureSkeleton = R"({
"skeleton": { "spine": "3.6.53" },
"bones": [ { "name": "root" } ],
"slots": [
  { "name": "rect_scene_border", "bone": "root", "attachment": "rect" },
  { "name": "action", "bone": "root", "attachment": "rect" },
  { "name": "rect_res_bounds", "bone": "root", "attachment": "bounds" }
],
"skins": { "default": {
  "rect_scene_border": { "rect": { "width": 400, "height": 300 } },
  "action": { "rect": { "x": 120, "y": 60, "width": 100, "height": 50 } },
  "rect_res_bounds": { "bounds": { "path": "rect", "y": -50, "width": 200, "height": 100 } }
} },
"animations": { "activate": {}, "active": {}, "deactivate": {}, "inactive": {}, "loop": {} }
})";

// The shipped layout of every dialog, scrambled as the builder ships it.
inline const char* const kShippedLayouts[] = {
    "common2.desc",    "common2.colors", "pause.desc",       "pause.colors",    "settings.desc",
    "settings.colors", "quitgame.desc",  "quitgame.colors",  "dailybonus.desc", "dailybonus.colors",
    "credits.desc",    "credits.colors", "messages.desc",    "messages.colors", "scroll.desc",
    "scroll.colors",   "fbconnect.desc", "fbconnect.colors",
};

class DialogTest : public ProfileTesting::ProfileTest
{
protected:
    void SetUp() override
    {
        ProfileTest::SetUp();
        for (const char* name : kShippedLayouts)
        {
            std::string text =
                ProfileTesting::ReadFile(std::string(QS_SOURCE_DIR) + "/content/layouts/" + name);
            Engine::ScrambleBytes(text);
            Put(std::string("data/") + name, text);
        }
        Engine::FileSystem::Init();
        savedWidth_ = Engine::Graphics::ScreenWidth;
        savedHeight_ = Engine::Graphics::ScreenHeight;
        savedDelta_ = Engine::FrameDeltaMs;
        savedSound_ = SoundHost::SoundEnabled;
        savedMusic_ = SoundHost::MusicEnabled;
        // Built first: a dialog built during a test would register itself and then be forgotten
        // when the saved registrations are put back.
        TheAddMoneyScene();
        TheRefillLivesScene();
        savedShop_ = BaseScene::ShopDialog;
        savedLives_ = BaseScene::RefillLivesDialog;
        Engine::Graphics::ScreenWidth = 1024.0f;
        Engine::Graphics::ScreenHeight = 768.0f;
        Engine::FrameDeltaMs = 16.0f;
        SceneManager::CurrentScene = nullptr;
        SceneManager::PendingScene = nullptr;
    }

    void TearDown() override
    {
        for (BaseScene* scene : touched_)
        {
            Reset(*scene);
        }
        SceneManager::CurrentScene = nullptr;
        SceneManager::PendingScene = nullptr;
        GUIButtonManager::Shutdown();
        BaseScene::ShopDialog = savedShop_;
        BaseScene::RefillLivesDialog = savedLives_;
        Engine::Graphics::ScreenWidth = savedWidth_;
        Engine::Graphics::ScreenHeight = savedHeight_;
        Engine::FrameDeltaMs = savedDelta_;
        // A dialog's sound or music toggle switches the host off for the rest of the process.
        SoundHost::SoundEnabled = savedSound_;
        SoundHost::MusicEnabled = savedMusic_;
        ProfileTest::TearDown();
    }

    // A global scene the test uses, put back to its closed state afterwards.
    template <typename Scene> Scene& Use(Scene& scene)
    {
        touched_.push_back(&scene);
        return scene;
    }

    static void Reset(BaseScene& scene)
    {
        scene.ReleaseLayoutAnimation();
        scene.DestroyControls();
        scene.Parent = nullptr;
        scene.State = scene.RequestedState = BaseScene::StateInactive;
        scene.FadeTimer = 0.0f;
        scene.Controls.clear();
        scene.LastScreenWidth = scene.LastScreenHeight = -1.0f;
    }

    // One frame of the main loop's scene part.
    static void Frame()
    {
        SceneManager::ApplyPending();
        if (SceneManager::CurrentScene != nullptr)
        {
            SceneManager::CurrentScene->Update();
        }
        GUIButtonManager::Update();
    }

    // Frames until no switch waits; the scene that is then current.
    static BaseScene* Settle()
    {
        for (int frame = 0; frame < 20 && SceneManager::PendingScene != nullptr; ++frame)
        {
            Frame();
        }
        return SceneManager::CurrentScene;
    }

    // A press and a release at the point, as the window procedure passes them on.
    static void Click(const Engine::Point& at)
    {
        SceneManager::CurrentScene->OnTouchDown(at.x, at.y);
        SceneManager::CurrentScene->OnTouchUp(at.x, at.y);
    }
    static void Click(const Button* button) { Click(SceneRects::Centre(button->GetNormalRect())); }

private:
    float savedWidth_ = 0.0f;
    float savedHeight_ = 0.0f;
    float savedDelta_ = 0.0f;
    bool savedSound_ = true;
    bool savedMusic_ = true;
    BaseScene* savedShop_ = nullptr;
    BaseScene* savedLives_ = nullptr;
    std::vector<BaseScene*> touched_;
};

} // namespace DialogTesting
