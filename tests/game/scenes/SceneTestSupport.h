/*
 * Lets scene tests run the scene framework by hand from known global values. The fixture saves the
 * screen size and frame step, fixes them for the test and clears the scene manager before and
 * after; Frame then does one step of the loop. The logging scene notes a hook's name in a log
 * owned by the test.
 */
#pragma once

#include "Engine/Platform/FrameTime.h"
#include "Engine/Render/Graphics.h"
#include "game/scenes/BaseScene.h"
#include "game/scenes/GUIButtonManager.h"
#include "game/scenes/SceneManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A scene that records the framework's calls into a shared log.
class LoggingScene : public BaseScene
{
public:
    LoggingScene(int id, std::string name, std::vector<std::string>& log)
        : BaseScene(id), Name(std::move(name)), Log(log)
    {
    }
    ~LoggingScene() = default;

    void Enter() override
    {
        // Logged ahead of the base call, so hooks that the base class calls in turn would come
        // later in the log.
        Log.push_back(Name + " enter");
        BaseScene::Enter();
    }
    void Leave(bool returning) override
    {
        Log.push_back(Name + (returning ? " leave returning" : " leave"));
        BaseScene::Leave(returning);
    }
    void Show() override
    {
        Log.push_back(Name + " show");
        BaseScene::Show();
    }
    void DestroyControls() override
    {
        Log.push_back(Name + " destroy controls");
        GUIButtonManager::DestroySceneControls(this);
        // Cleared along with the controls, so the flag does not claim controls that are gone.
        ControlsCreated = false;
    }
    void Draw(const float*) override { Log.push_back(Name + " draw"); }

    std::string Name;
    // Held by reference so that several scenes can share one log; it must outlive them.
    std::vector<std::string>& Log;
};

// Screen size, frame step and scene manager back at known values around each test.
class SceneTest : public testing::Test
{
protected:
    void SetUp() override
    {
        savedWidth_ = Engine::Graphics::ScreenWidth;
        savedHeight_ = Engine::Graphics::ScreenHeight;
        savedDelta_ = Engine::FrameDeltaMs;
        Engine::Graphics::ScreenWidth = 1024.0f;
        Engine::Graphics::ScreenHeight = 768.0f;
        Engine::FrameDeltaMs = 16.0f;
        SceneManager::CurrentScene = nullptr;
        SceneManager::PendingScene = nullptr;
    }
    void TearDown() override
    {
        // Scenes owned by a test are destroyed after this, so the static pointers must not keep
        // them.
        SceneManager::CurrentScene = nullptr;
        SceneManager::PendingScene = nullptr;
        GUIButtonManager::Shutdown();
        Engine::Graphics::ScreenWidth = savedWidth_;
        Engine::Graphics::ScreenHeight = savedHeight_;
        Engine::FrameDeltaMs = savedDelta_;
    }

    // One frame of the main loop's scene part.
    static void Frame()
    {
        // Applied first, so a scene entered here gets its first Update in the same frame.
        SceneManager::ApplyPending();
        if (SceneManager::CurrentScene != nullptr)
        {
            SceneManager::CurrentScene->Update();
        }
        GUIButtonManager::Update();
    }

private:
    float savedWidth_ = 0.0f;
    float savedHeight_ = 0.0f;
    float savedDelta_ = 0.0f;
};
