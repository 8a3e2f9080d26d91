// The start-up loader with the shipped data in the GL test window, its reader scanning the
// folders and decoding the first splash picture ahead of step 0 as in the program: before the
// first frame it builds only the program that frame draws with and makes no picture a texture;
// the first frame makes the one picture it shows one, from the reader's decode, with the pixels
// of a decode at the bind; step 2 builds the other programs and decodes the pictures listed to
// be decoded ahead of their use.

#include "Engine/Desc/DescNode.h"
#include "Engine/Files/FileSystem.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureManager.h"
#include "Engine/Shaders/ShaderRegistry.h"
#include "game/shell/DescFile.h"
#include "game/shell/GameLoader.h"
#include "game/shell/MainLoop.h"
#include "game/shell/SceneManager.h"
#include "game/shell/TitleScreen.h"

#include "e2e/gl/GLTestWindow.h"
#include "e2e/support/FileReads.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{

TEST(StartupOrderGLTest, TheFirstFrameWaitsOnlyForItsProgramAndItsPicture)
{
    ASSERT_TRUE(GLTesting::OpenWindow());
    Engine::Testing::TempFolder user("qs-startup");
    DataPath = QS_DATA_DIR;
    UserPath = user.Path().string();
    std::vector<std::string> decoded;
    Engine::TextureManager::SetDecodeObserver([&](const std::string& name)
                                              { decoded.push_back(name); });

    GameLoader& loader = TheGameLoader();
    loader.StartReading(DataPath, UserPath);
    loader.Step();
    ASSERT_EQ(loader.StepIndex, 1);
    EXPECT_EQ(Engine::ShaderRegistry::Count(), 1);
    EXPECT_EQ(Engine::ShaderRegistry::DefaultIndex(), 0);
    EXPECT_EQ(decoded, std::vector<std::string>{});

    // The first frame: a first launch shows its first splash picture, and reads no file for it.
    const Engine::FileNode* splashFile = Engine::FileSystem::Find("splash1.jpg");
    ASSERT_NE(splashFile, nullptr);
    e2e::FileReads reads({std::filesystem::path(splashFile->GetFullPath()).parent_path()});
    SceneManager::SwitchTo(&TheTitleScreen());
    MainLoop::Update();
    MainLoop::Render();
    EXPECT_EQ(decoded, std::vector<std::string>{"splash1.jpg"});
    EXPECT_FALSE(reads.Contains("splash1.jpg"));
    EXPECT_EQ(Engine::ShaderRegistry::Count(), 1);
    int width = 0;
    int height = 0;
    const std::vector<uint8_t> ahead = GLTesting::ReadFrame(width, height);
    // The same frame with the picture decoded at its bind.
    Engine::TextureManager::UnloadAll();
    MainLoop::Render();
    EXPECT_TRUE(reads.Contains("splash1.jpg"));
    EXPECT_TRUE(GLTesting::ReadFrame(width, height) == ahead);

    decoded.clear();
    while (loader.StepIndex < 3)
    {
        loader.Step();
    }
    std::vector<std::string> programs;
    Engine::DescNode(ReadScrambledText("shaders.desc")).GetStringList("Shaders", programs);
    ASSERT_GT(programs.size(), 1u);
    EXPECT_EQ(Engine::ShaderRegistry::Count(), static_cast<int>(programs.size()));
    for (const std::string& name : programs)
    {
        EXPECT_NE(Engine::ShaderRegistry::Find(name), -1) << name;
    }
    std::vector<std::string> preloaded;
    Engine::DescNode(ReadPlainText("textures.preload"))
        .GetStringList("PreloadedTextures", preloaded);
    ASSERT_FALSE(preloaded.empty());
    for (const std::string& name : preloaded)
    {
        const Engine::Texture* picture = Engine::TextureManager::GetTexture(name);
        ASSERT_NE(picture, nullptr) << name;
        EXPECT_NE(picture->glId, -1) << name << " is decoded in step 2";
    }

    Engine::TextureManager::SetDecodeObserver(nullptr);
    MainLoop::Shutdown();
    GLTesting::CloseWindow();
}

} // namespace
