/*
 * Gives the map tests a small world built from text. The layout functions join control blocks into
 * whole files, and the fixture's SetUp writes them scrambled into the data folder, loads the packs
 * from there and adds the two stage names to the map scene. A test then calls OnScreen, which
 * builds the stages when there are none and lays them out for a screen size. The map scene, the
 * packs and the caches are global and outlive a test, so ResetMap runs both before and after each
 * one and TearDown restores what SetUp saved.
 */
#pragma once
// The map scene on small fixture layouts and packs: a data folder with the layout files
// scrambled, two packs, and the scene laid out on a screen, every value of the map at its start
// between tests. The layouts are authored so that the GUI scale is 0.5 on all three test screens
// (768 x 1024, 1536 x 768 and 768 x 768).

#include "game/profile/ProfileTestSupport.h"
#include "support/RecordingRenderer.h"

#include "Engine/Animation/AnimationCache.h"
#include "Engine/Platform/FrameTime.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/TextureManager.h"
#include "game/map/LevelPacks.h"
#include "game/map/MapLevelIcons.h"
#include "game/map/MapScene.h"
#include "game/scenes/GUIButtonManager.h"
#include "game/scenes/ResourceBar.h"
#include "game/scenes/SceneManager.h"

#include <string>
#include <vector>

namespace MapTesting
{

// "alpha": levels 1 to 3, an alchemy level on 2, a branch on 3, a comics page on 1. "beta":
// levels 4 and 5.
inline const char* const kPacks = "<LevelPack>\n{\n   Name=alpha\n   Levels={ 1, 2, 3 }\n"
                                  "   Alchemy={ 2 }\n   Branches={ 3 }\n   Comics={ 1 }\n}\n"
                                  "<LevelPack>\n{\n   Name=beta\n   Levels={ 4, 5 }\n}\n";

// The four numbers are two opposite corners, not a corner and a size. Without a texture the block
// only names a rect. Each block ends in a line break, so blocks can be joined with a plain +.
inline std::string Control(const std::string& name, int x0, int y0, int x1, int y1,
                           const std::string& texture = "")
{
    std::string text = "<GUIControl>\n{\n Name=" + name + "\n";
    if (!texture.empty())
    {
        text += " Texture=" + texture + "\n";
    }
    return text + " Rect={ " + std::to_string(x0) + ", " + std::to_string(y0) + ", " +
           std::to_string(x1) + ", " + std::to_string(y1) + " }\n}\n";
}

// A control of half-size 50 round the point.
inline std::string Icon(const std::string& name, int x, int y)
{
    // The prefix is added here, so callers pass the bare level name: level001 at (400, 2800)
    // becomes rect_level001 from (350, 2750) to (450, 2850).
    return Control("rect_" + name, x - 50, y - 50, x + 50, y + 50);
}

// Every texture the fixture layouts name.
inline const std::vector<std::string> kTextures = {
    "level_mount_opened.png",
    "level_mount_closed.png",
    "level_mount_alchemy.png",
    "level_mount_alchemy_closed.png",
    "level_mount_alchemy_open.png",
    "level_mount_comics.png",
    "level_star1.png",
    "level_star2.png",
    "level_star3.png",
    "map_gradient.png",
    "button_settings.png",
    "button_settings_hl.png",
    "button_messages.png",
    "button_messages_hl.png",
    "button_exit.png",
    "button_exit_hl.png",
    "alphaback_meadow.png",
    "alphaback_sky_over.png",
    "button_res_add_diamonds.png",
    "button_res_add_diamonds_hl.png",
    "button_res_add_life.png",
    "button_res_add_life_hl.png",
    "button_res_add_life_gray.png",
};

inline std::string CommonLayout()
{
    // The rects round the origin give sizes and offsets relative to an icon's centre, not places
    // on the map.
    std::string text = Control("rect_level_center", -50, -50, 50, 50);
    for (const char* mount : {"level_mount_opened", "level_mount_alchemy", "level_mount_comics"})
    {
        text += Control(mount, -50, -50, 50, 50, std::string(mount) + ".png");
    }
    // The closed and alchemy mounts differ in half-size (40, 20 and 60 against 50), so a size
    // shows which mount was used.
    text += Control("level_mount_closed", -40, -40, 40, 40, "level_mount_closed.png");
    text +=
        Control("level_mount_alchemy_closed", -20, -20, 20, 20, "level_mount_alchemy_closed.png");
    text += Control("level_mount_alchemy_open", -60, -60, 60, 60, "level_mount_alchemy_open.png");
    for (int n = 1; n <= 3; ++n)
    {
        const std::string star = "level_star" + std::to_string(n);
        // All three stars share one rect, which ends at y -50 where the opened mount begins.
        text += Control(star, -50, -90, 50, -50, star + ".png");
    }
    text += Control("rect_level_number", -30, -20, 30, 20);
    text += Control("gradient", 0, 0, 1536, 200, "map_gradient.png");
    text += Control("rect_gradient", 0, 0, 1536, 200);
    text += Control("res_probe", 0, 0, 100, 100);
    // A negative y counts up from the bottom of the screen. Each highlight reaches 4 units further
    // than its button on every side.
    text += Control("button_settings", 100, -300, 300, -100, "button_settings.png");
    text += Control("button_settings_hl", 96, -304, 304, -96, "button_settings_hl.png");
    text += Control("button_messages", 1200, -300, 1400, -100, "button_messages.png");
    text += Control("button_messages_hl", 1196, -304, 1404, -96, "button_messages_hl.png");
    // The same rect as the messages button, which the input test relies on when it compares their
    // centres.
    text += Control("button_exit", 1200, -300, 1400, -100, "button_exit.png");
    text += Control("button_exit_hl", 1196, -304, 1404, -96, "button_exit_hl.png");
    return text;
}

// The stage rect, its joins at (768, 0) and (768, 3072), its icons and pictures.
inline std::string StageLayout(const std::string& stage, const std::string& body)
{
    // The small rects are centred on the joins: 718 to 818 has its middle at 768. The body is
    // appended as it stands, so it must consist of whole blocks.
    return Control("rect_" + stage + "_back", 0, 0, 1536, 3072) +
           Control("rect_" + stage + "_top", 718, -50, 818, 50) +
           Control("rect_" + stage + "_bottom", 718, 3022, 818, 3122) + body;
}

inline std::string AlphaLayout()
{
    // Icons are 100 units wide, so centres 80 apart overlap by 20: level 1 ends at x 450 and its
    // comics page begins at 430. Moving an icon also moves the points the input tests press: on
    // 768 x 1024 with scroll 0, a point lands at (0.625 x - 96, 0.625 y), so level 2 at (400,
    // 2400) is pressed at (154, 1500).
    return StageLayout(
        "alpha",
        // Level 1 with its comics page close beside it: their squares overlap.
        Icon("level001", 400, 2800) + Icon("comics001", 480, 2800) +
            // Level 3 close above level 2: the squares of two indices overlap.
            Icon("level002", 400, 2400) + Icon("alchemy002", 700, 2400) +
            Icon("level003", 400, 2320) + Icon("level003branch", 700, 2000) +
            Control("alphaback_meadow", 0, 0, 1536, 3072, "alphaback_meadow.png") +
            Control("alphaback_sky_over", 0, 0, 1536, 600, "alphaback_sky_over.png") +
            Control("rect_tree_decal_level001", 100, 100, 200, 200));
}

inline std::string BetaLayout()
{
    // Levels 4 and 5 stand where levels 1 and 2 stand in alpha, and the clouds reach 100 units
    // past the stage on every side.
    return StageLayout("beta", Icon("level004", 400, 2800) + Icon("level005", 400, 2400) +
                                   Control("rect_beta_clouds", -100, -100, 1636, 3172));
}

inline std::string LastLayout()
{
    // This stage begins at y 1000 instead of 0, so placing it has to take its own top into
    // account; assuming 0 would put it 1000 units off.
    return Control("rect_stagelast_back", 0, 1000, 1536, 2000) +
           Control("rect_stagelast_top", 718, 950, 818, 1050) +
           Control("rect_stagelast_bottom", 718, 1950, 818, 2050) +
           Control("rect_stagelast", 0, 1000, 1536, 2000) +
           Control("rect_stagelast_clouds", -100, 900, 1636, 2000);
}

inline std::string ResourcesLayout()
{
    return Control("rect_res_bounds", 0, 0, 1536, 100) +
           Control("button_res_add_diamonds", -120, 30, -40, 110, "button_res_add_diamonds.png") +
           Control("button_res_add_diamonds_hl", -124, 26, -36, 114,
                   "button_res_add_diamonds_hl.png") +
           Control("button_res_add_life", 390, 30, 470, 110, "button_res_add_life.png") +
           Control("button_res_add_life_hl", 386, 26, 474, 114, "button_res_add_life_hl.png") +
           Control("button_res_add_life_gray", 390, 30, 470, 110, "button_res_add_life_gray.png");
}

// Fixture for tests on the one global map scene. A derived fixture calls this SetUp before its own
// steps and this TearDown after them, since the packs and the scene's start values are only there
// in between.
class MapSceneTest : public ProfileTesting::ProfileTest
{
protected:
    void SetUp() override
    {
        ProfileTest::SetUp();
        savedWidth = Engine::Graphics::ScreenWidth;
        savedHeight = Engine::Graphics::ScreenHeight;
        savedDescNames = TheMapScene().DescNames;
        Engine::TextureManager::StaticInit();
        // The fixture writes layouts and packs but no images, so the textures the layouts name are
        // made here by name.
        for (const std::string& texture : kTextures)
        {
            Engine::TextureManager::GetOrCreate(texture);
        }
        PutScrambledData("levelpacks.desc", kPacks);
        PutScrambledData("map_common.desc", CommonLayout());
        PutScrambledData("map_stagelast.desc", LastLayout());
        PutScrambledData("resources.desc", ResourcesLayout());
        PutScrambledData("map_stage1.desc", AlphaLayout());
        PutScrambledData("map_stage2.desc", BetaLayout());
        LevelPacks::Load("levelpacks.desc");
        MapScene& map = TheMapScene();
        // Added to the names the scene already has. TearDown puts the saved list back; otherwise
        // every test would add the pair once more.
        map.DescNames.push_back("map_stage1");
        map.DescNames.push_back("map_stage2");
        ResetMap();
        SceneManager::CurrentScene = &map;
        SceneManager::PendingScene = nullptr;
    }

    void TearDown() override
    {
        // ResetMap only sets the button pointers to null, so the elements themselves have to be
        // destroyed here.
        GUIButtonManager::DestroyAll();
        ResetMap();
        TheMapScene().DescNames = savedDescNames;
        SceneManager::CurrentScene = nullptr;
        SceneManager::PendingScene = nullptr;
        LevelPacks::Clear();
        // Runs after ResetMap has nulled the map's marker and layout animation. The animations go
        // before the atlases that they draw from.
        Engine::AnimationCache::DeleteAll();
        Engine::AnimationCache::DeleteAtlases();
        Engine::TextureManager::StaticInit();
        Engine::Graphics::ScreenWidth = savedWidth;
        Engine::Graphics::ScreenHeight = savedHeight;
        ProfileTest::TearDown();
    }

    // Every value the tests touch back at its start.
    static void ResetMap()
    {
        MapScene& map = TheMapScene();
        map.Controls.clear();
        map.Stages.clear();
        map.Decals.clear();
        // No screen has a size of -1, so the size left by an earlier test cannot pass for the
        // current one.
        map.LastScreenWidth = -1.0f;
        map.LastScreenHeight = -1.0f;
        MapScene::LastRescaleWidth = 0.0f;
        MapScene::LastRescaleHeight = 0.0f;
        map.Scroll = 0.0f;
        map.MapScale = 0.0f;
        map.LevelPressed = false;
        map.PressedStage = -1;
        // A default level id has the number -1, which the tests read as no level.
        map.PressedLevel = LevelId{};
        map.DecorationWait = 0.0f;
        map.ZoomTime = 0.0f;
        // This timer rests at -1, unlike the two waits above, which rest at 0.
        map.ZoomStayTimer = -1.0f;
        map.Scroller = KineticScroller{};
        map.SettingsButton = nullptr;
        map.MessagesButton = nullptr;
        map.ExitButton = nullptr;
        map.AddDiamondsButton = nullptr;
        map.AddLifeButton = nullptr;
        map.SideButtons.clear();
        map.ControlsCreated = false;
        map.PassedLevel = LevelId{};
        map.PreviousLastOpenLevel = LevelId{};
        map.PlayerAvatar.Init(nullptr, {});
        map.LastLevelMarker = nullptr;
        map.LayoutAnimation = nullptr;
        MapLevelIcons::Reset();
        ResourceBar::DiamondsMount = nullptr;
        ResourceBar::LivesMount = nullptr;
    }

    // The scene's stages placed on the screen, as Show places them.
    static MapScene& OnScreen(float width, float height)
    {
        // The screen size must be set before the layout calls, which work from it.
        Engine::Graphics::ScreenWidth = width;
        Engine::Graphics::ScreenHeight = height;
        MapScene& map = TheMapScene();
        // Stages are built once per test; a second call with another size keeps them and only lays
        // them out again.
        if (map.Stages.empty())
        {
            map.BuildStages();
        }
        map.Layout(true);
        map.LayoutStages();
        map.View = {0.0f, 0.0f, width, height};
        return map;
    }

    // The name must be that of a loaded pack, as the result is dereferenced unchecked. The
    // reference is to the pack itself, so progress set through it is what the map sees, and it
    // must not be kept across LevelPacks::Clear.
    static LevelPack& Pack(const char* name) { return *LevelPacks::FindByName(name); }

    // Lives as long as the test and records the textures drawn, which the reveal tests count.
    Engine::Testing::RendererScope renderer;
    float savedWidth = 0.0f;
    float savedHeight = 0.0f;
    std::vector<std::string> savedDescNames;
};

} // namespace MapTesting
