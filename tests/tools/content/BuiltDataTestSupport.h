#pragma once
// The layout, skeleton and interface-picture data as the build makes it, without the slow
// pictures and sounds (the sounds the code names stand in as empty files), built once per test
// suite that asks for it, with a fixture for scenes laid out on it; the four screen shapes the
// content is tested on; a damaged copy's
// helpers for the builder's checks; and a copy of the content whose layouts have controls moved or
// removed.

#include "AlchemyLogTextures.h"
#include "BoardTextureGenerator.h"
#include "ButtonTextures.h"
#include "ContentBuilder.h"
#include "DialogTextures.h"
#include "Engine/Animation/AnimationCache.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/TextureManager.h"
#include "HudTextures.h"
#include "LevelDecorTextures.h"
#include "LevelEndTextures.h"
#include "ResourceBarTextures.h"
#include "SkeletonGenerator.h"
#include "SocialTextures.h"
#include "StoreTextures.h"
#include "WaterTextures.h"
#include "game/app/MainLoop.h"
#include "game/map/LevelEndNames.h"
#include "game/shell/BaseScene.h"
#include "game/shell/GUIButtonManager.h"
#include "game/shell/GameAnimations.h"
#include "game/shell/SceneManager.h"
#include "support/FileSystemTest.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace Content::Testing
{

namespace fs = std::filesystem;

// The interface pictures the fixed-name check asks for (buttons, dialogs, the scenes round a
// level, the map's water, the board's and the HUD's) and empty files for the sounds it asks for,
// into a data folder the builder and the skeleton generator have filled.
inline void AddInterfacePictures(const fs::path& data)
{
    std::string error;
    ASSERT_TRUE(ButtonTextures::Generate(data, error)) << error;
    ASSERT_TRUE(DialogTextures::Generate(data, error)) << error;
    ASSERT_TRUE(LevelEndTextures::Generate(data, error)) << error;
    ASSERT_TRUE(AlchemyLogTextures::Generate(data, error)) << error;
    ASSERT_TRUE(WaterTextures::Generate(data, error)) << error;
    // The board's pictures (the boosters among them) and the HUD's (the goal icons), which the
    // check of the levels' look-ups asks for; the board's bring the daily bonus's with them.
    ASSERT_TRUE(BoardTextureGenerator::Generate(data, error)) << error;
    ASSERT_TRUE(HudTextures::Generate(data, error)) << error;
    ASSERT_TRUE(SocialTextures::Generate(data, error)) << error;
    ASSERT_TRUE(ResourceBarTextures::Generate(data, error)) << error;
    ASSERT_TRUE(StoreTextures::Generate(data, error)) << error;
    fs::create_directories(data / "sounds");
    for (const char* sound :
         {"music_menu.ogg", "click.ogg", "map_start_alchemy_level.ogg", "diamond_fly.ogg",
          "map_interscene_fx2.ogg", "scene_dailybonus_obtaining_item.ogg", "map_interscene_fx1.ogg",
          "map_mill_activate.ogg", "map_cloud_activate.ogg", "map_rain_activate.ogg",
          "map_activate.ogg"})
    {
        std::ofstream(data / "sounds" / sound);
    }
    // The map figure's default picture comes with the board's textures.
    fs::create_directories(data / "textures");
    if (!fs::exists(data / "textures" / "avatar.png"))
    {
        std::ofstream(data / "textures" / "avatar.png");
    }
    for (const char* sound : LevelEndNames::Sounds)
    {
        std::ofstream(data / "sounds" / sound);
    }
}

// The pictures levels name: the decal page and the gradients, with stand-ins for the full texture
// output's part (its atlas list naming the decal page and the goal icons' page, empty files for
// the backgrounds levels name).
inline void AddLevelPictures(const fs::path& data)
{
    std::string error;
    ASSERT_TRUE(LevelDecorTextures::Generate(data, error)) << error;
    std::ofstream(data / "textures" / "textures.atlases")
        << "TextureAtlases={ " << LevelDecorTextures::kAtlas << ", " << HudTextures::kGoalAtlas
        << " }\n";
    for (const auto& entry : fs::directory_iterator(data / "levels"))
    {
        std::string text;
        ASSERT_TRUE(ReadFileBytes(entry.path(), text)) << entry.path();
        text = ContentBuilder::ScrambleNarrow(text);
        const std::string key = "Background=";
        for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1))
        {
            const size_t end = text.find_first_of("\r\n", at);
            const std::string name = text.substr(at + key.size(), end - at - key.size());
            if (!fs::exists(data / "textures" / name))
            {
                std::ofstream(data / "textures" / name);
            }
        }
    }
}

class BuiltData
{
public:
    // Call from SetUpTestSuite; Path() is the data folder afterwards, made from the content folder.
    static void Build(const fs::path& content = QS_CONTENT_DIR)
    {
        Folder() = std::make_unique<Engine::Testing::TempFolder>("qs-built-data");
        ASSERT_TRUE(Folder()->Made());
        const fs::path& data = Folder()->Path();
        std::string error;
        ASSERT_TRUE(ContentBuilder::Build(content, data, error)) << error;
        LayoutFiles layouts(content);
        ASSERT_TRUE(SkeletonGenerator::Generate(layouts, data, error)) << error;
        AddInterfacePictures(data);
        AddLevelPictures(data);
    }
    // Call from TearDownTestSuite.
    static void Remove() { Folder().reset(); }
    static const fs::path& Path() { return Folder()->Path(); }

private:
    static std::unique_ptr<Engine::Testing::TempFolder>& Folder()
    {
        static std::unique_ptr<Engine::Testing::TempFolder> folder;
        return folder;
    }
};

// A test on its own copy of the built data, in the file-system fixture's data folder; the screen
// size is put back afterwards. The cache of skeletons and atlases is emptied afterwards too.
class BuiltDataTest : public Engine::Testing::FileSystemTest
{
protected:
    static void SetUpTestSuite() { BuiltData::Build(); }
    static void TearDownTestSuite() { BuiltData::Remove(); }

    void SetUp() override
    {
        FileSystemTest::SetUp();
        savedWidth_ = Engine::Graphics::ScreenWidth;
        savedHeight_ = Engine::Graphics::ScreenHeight;
        fs::remove_all(Root / "data");
        fs::copy(BuiltData::Path(), Root / "data", fs::copy_options::recursive);
    }
    void TearDown() override
    {
        Engine::AnimationCache::DeleteAll();
        Engine::AnimationCache::DeleteAtlases();
        Engine::TextureManager::StaticInit();
        Engine::Graphics::ScreenWidth = savedWidth_;
        Engine::Graphics::ScreenHeight = savedHeight_;
        FileSystemTest::TearDown();
    }

private:
    float savedWidth_ = 0.0f;
    float savedHeight_ = 0.0f;
};

// The built data ready for scenes to lay out and play their layout skeletons in: the file system
// and the textures set up; every scene lets its layout skeleton, controls and parent go afterwards.
class SceneDataTest : public BuiltDataTest
{
protected:
    void SetUp() override
    {
        BuiltDataTest::SetUp();
        Engine::FileSystem::Init();
        Engine::TextureManager::StaticInit();
        Engine::TextureManager::RegisterAllImages();
    }

    void TearDown() override
    {
        for (BaseScene* scene : BaseScene::Scenes())
        {
            scene->ReleaseLayoutAnimation();
            scene->Controls.clear();
            scene->Parent = nullptr;
        }
        SceneManager::CurrentScene = SceneManager::PendingScene = nullptr;
        GUIButtonManager::Shutdown();
        MainLoop::ReleaseCachedInstanceUsers();
        GameAnimations::Clear();
        BuiltDataTest::TearDown();
    }
};

// Square-ish and wide screens of both orientations.
struct Screen
{
    float width;
    float height;
};

inline constexpr Screen kScreens[] = {{768, 1024}, {1024, 768}, {1080, 1920}, {1920, 1080}};

inline std::string Where(const Screen& s)
{
    return std::to_string(static_cast<int>(s.width)) + "x" +
           std::to_string(static_cast<int>(s.height)) + " ";
}

// One thing the builder's check must catch: what is taken from a copy of the data, and the name
// its message gives.
struct Damage
{
    const char* name;
    std::function<void(const fs::path&)> apply;
    const char* missing;
};

// Each damage on a fresh copy of the data folder: the check fails and names what is missing.
template <typename Check, typename Damages>
void ExpectEachDamageCaught(const fs::path& data, const fs::path& scratch, Check check,
                            const Damages& damages)
{
    for (const Damage& damage : damages)
    {
        fs::remove_all(scratch);
        fs::copy(data, scratch, fs::copy_options::recursive);
        damage.apply(scratch);
        std::string error;
        EXPECT_FALSE(check(scratch, error)) << damage.name;
        EXPECT_NE(error.find(damage.missing), std::string::npos) << damage.name << ": " << error;
    }
}

// Removes the first occurrence of the line from a data file, scrambled or plain.
inline void RemoveLine(const fs::path& file, const std::string& line, bool scrambled)
{
    std::string text;
    ASSERT_TRUE(ReadFileBytes(file, text)) << file;
    if (scrambled)
    {
        text = ContentBuilder::ScrambleNarrow(text);
    }
    const size_t at = text.find(line);
    ASSERT_NE(at, std::string::npos) << line;
    text.erase(at, line.size());
    ASSERT_TRUE(WriteFileBytes(file, scrambled ? ContentBuilder::ScrambleNarrow(text) : text));
}

// The shipped content folder copied to the folder, for a test that changes its layouts.
inline void CopyContent(const fs::path& to)
{
    fs::remove_all(to);
    fs::create_directories(to.parent_path());
    fs::copy(QS_CONTENT_DIR, to, fs::copy_options::recursive);
}

// The span of the control's block in a plain layout file's text: from its "<GUIControl>" to the
// line after its closing brace; npos for both when the file has no control of the name.
inline std::pair<size_t, size_t> ControlBlock(const std::string& text, const std::string& name)
{
    const size_t at = text.find(" Name=" + name + "\n");
    if (at == std::string::npos)
    {
        return {std::string::npos, std::string::npos};
    }
    const size_t start = text.rfind("<GUIControl>", at);
    const size_t close = text.find("\n}", at);
    return {start, close == std::string::npos ? close : close + 3};
}

// Moves the rect of the control in a plain layout file by (dx, dy) layout units.
inline void MoveControl(const fs::path& layout, const std::string& name, float dx, float dy)
{
    std::string text;
    ASSERT_TRUE(ReadFileBytes(layout, text)) << layout;
    const auto [start, end] = ControlBlock(text, name);
    ASSERT_NE(end, std::string::npos) << name << " of " << layout;
    const size_t open = text.find("Rect={", start);
    const size_t close = text.find('}', open);
    ASSERT_LT(close, end) << name << " has no rect";
    float r[4];
    ASSERT_EQ(std::sscanf(text.c_str() + open + 6, "%f , %f , %f , %f", &r[0], &r[1], &r[2], &r[3]),
              4)
        << name;
    char moved[96];
    std::snprintf(moved, sizeof moved, "Rect={ %g, %g, %g, %g ", r[0] + dx, r[1] + dy, r[2] + dx,
                  r[3] + dy);
    text.replace(open, close - open, moved);
    ASSERT_TRUE(WriteFileBytes(layout, text));
}

// Removes the control's block from a plain layout file.
inline void RemoveControl(const fs::path& layout, const std::string& name)
{
    std::string text;
    ASSERT_TRUE(ReadFileBytes(layout, text)) << layout;
    const auto [start, end] = ControlBlock(text, name);
    ASSERT_NE(end, std::string::npos) << name << " of " << layout;
    text.erase(start, end - start);
    ASSERT_TRUE(WriteFileBytes(layout, text));
}

} // namespace Content::Testing
