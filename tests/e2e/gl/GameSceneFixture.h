#pragma once
// The game with its real renderer in the GL test window: the data the builder made, the fonts,
// texts and tuning loaded as start-up loads them, frames run as the main loop runs them, mouse
// messages through the window procedure and the frame read back or kept as a picture.

#include "Engine/Animation/AnimationCache.h"
#include "Engine/Desc/DescNode.h"
#include "Engine/Effects/FXManager.h"
#include "Engine/Files/FileSystem.h"
#include "Engine/Fonts/FontManager.h"
#include "Engine/Platform/FrameTime.h"
#include "Engine/Platform/Messages.h"
#include "Engine/Platform/Window.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/SpriteSheets.h"
#include "Engine/Render/TextureManager.h"
#include "Engine/Shaders/ShaderList.h"
#include "Engine/Strings/StringTable.h"
#include "game/board/DescObstacle.h"
#include "game/board/QSField.h"
#include "game/map/LevelPacks.h"
#include "game/play/GameFXHost.h"
#include "game/play/GameScene.h"
#include "game/play/Tutorials.h"
#include "game/profile/BoosterHost.h"
#include "game/scenes/BaseScene.h"
#include "game/scenes/GUIButtonManager.h"
#include "game/scenes/GameAnimations.h"
#include "game/scenes/GameTextures.h"
#include "game/scenes/SceneManager.h"
#include "game/shell/MainLoop.h"
#include "game/values/CellSize.h"
#include "game/values/DescFile.h"
#include "game/values/GameplaySettings.h"

#include "e2e/gl/GLTestWindow.h"
#include "support/TempFolder.h"
#include <GL/glew.h>

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace GLTesting
{

class GameSceneFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        Initialised() = GLTesting::OpenWindow();

        // Saves go to a folder of our own; the data is what the builder made.
        UserFolder() = std::make_unique<Engine::Testing::TempFolder>("qs-play");
        Engine::FileSystem::DataPath = QS_DATA_DIR;
        Engine::FileSystem::UserPath = UserFolder()->Path().string();
        Engine::FileSystem::Init();
        Engine::TextureManager::RegisterAllImages();
        // The atlases before any picture, as the start loads them: a page a level binds before
        // its atlas is made keeps its sprites on the whole page.
        Engine::TextureManager::LoadAtlases("", "");
        std::string shaderError;
        ASSERT_TRUE(Engine::LoadShaders(
            Engine::DescNode(std::string("Shaders={ default, multiply }")), shaderError))
            << shaderError;
        Engine::SpriteSheets::Load("sprites.desc");
        Engine::SpriteSheets::ResolveTextures("");
        DescObstacle::LoadAll("obstacles.desc");
        std::vector<std::string> fonts;
        Engine::DescNode(ReadScrambledText("fonts.desc")).GetStringList("Fonts", fonts);
        Engine::FontManager::LoadFonts(fonts);
        Engine::FontManager::Loaded = true;
        for (const char* table : {"strings.txt", "tutorial.txt"})
        {
            Engine::StringTable::Load(table);
        }
        GameplaySettings::Load("gameplay.desc");
        LevelPacks::Load("levelpacks.desc");
        CellSize = 90.0f;
        GameAnimations::LoadAni("common.ani");
        // The level-goal character, as the character list will load it.
        Engine::AnimationCache::CreateAll(CellSize / 256.0f, {"character_fire"}, {"characters"},
                                          1.0f, 1.0f);
        GameTextures::LoadFixedTextures();
    }

    static void TearDownTestSuite()
    {
        // A level still on screen is left, as the game leaves it: its buttons go with it.
        if (SceneManager::CurrentScene == &TheGameScene())
        {
            TheGameScene().Leave(false);
        }
        // No scene may keep an instance or a texture of the registries emptied below, as at the
        // exit, and each ends inactive, as the new screen leaves the current one: a level left in
        // its opening would skip the next level's opening, which starts only on a change of state.
        MainLoop::ReleaseScenesAtExit();
        for (BaseScene* scene : BaseScene::Scenes())
        {
            scene->State = scene->RequestedState = BaseScene::StateInactive;
        }
        Engine::FXManager::DeleteAll(TheFXHost.Active);
        Engine::FXManager::DeleteAll(TheFXHost.Delayed);
        GUIButtonManager::DestroyAll();
        DescObstacle::Clear();
        GameTextures::Clear();
        LevelPacks::Clear();
        Tutorials::InitStatics();
        Engine::SpriteSheets::DeleteAll();
        // As the full-screen switch empties the cache: the field, the effects and the named
        // skeletons let their instances go first.
        MainLoop::EmptySkeletonCache();
        Engine::FontManager::DeleteAll();
        // As the exit: no atlas is left pointing at the pages deleted here.
        Engine::TextureManager::DeleteAll();
        Engine::TextureManager::DeleteAllAtlases();
        GLTesting::CloseWindow();
        UserFolder().reset();
    }

    // One frame as the main loop runs it, at a fixed frame time.
    static void Frame()
    {
        Engine::FrameDeltaMs = 20.0f;
        SceneManager::ApplyPending();
        if (SceneManager::CurrentScene != nullptr)
        {
            SceneManager::CurrentScene->Update();
        }
        GUIButtonManager::Update();
        Engine::AnimationCache::UpdateAll();
        TheFXHost.Update();
        BoosterHost::CheckTimers();
        MainLoop::Render();
    }

    static void Mouse(uint32_t message, Engine::Point p)
    {
        MainLoop::WindowProc(*Engine::TheWindow, message, 0,
                             Engine::MakePointLParam(static_cast<int>(p.x), static_cast<int>(p.y)));
    }

    static void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            Frame();
        }
    }

    // A press and a release at the point, a frame after each.
    static void Click(Engine::Point p)
    {
        Mouse(Engine::Msg::LeftButtonDown, p);
        Frame();
        Mouse(Engine::Msg::LeftButtonUp, p);
        Frame();
    }

    static QSField& Board() { return *static_cast<QSField*>(TheField); }

    // The frame helpers of every GL test.
    static std::vector<uint8_t> ReadFrame(int& width, int& height)
    {
        return GLTesting::ReadFrame(width, height);
    }

    static std::string SaveFrame(const std::string& name) { return GLTesting::SaveFrame(name); }
    static long RegionSum(const Engine::Rect& r) { return GLTesting::RegionSum(r); }
    static bool& Initialised()
    {
        static bool initialised = false;
        return initialised;
    }
    static std::unique_ptr<Engine::Testing::TempFolder>& UserFolder()
    {
        static std::unique_ptr<Engine::Testing::TempFolder> folder;
        return folder;
    }
};

} // namespace GLTesting
