// The shipped map content: the builder's check of the fixed names and the level packs, with a
// damaged copy of the data for each thing it must catch; every map control where a player can
// reach it on four screen shapes, the icons and decorations out of the columns of the buttons
// fixed at the map's bottom; what the map shows where it stands after each first win clear of
// those buttons; the resource bar's slots on their static rects (the diamond flights' targets
// also while the counter pops); the stage pictures' path under the icons where the layouts put
// them.

#include "BuiltDataTestSupport.h"
#include "DataCheck.h"
#include "MapTextures.h"

#include "ContentBuilder.h"
#include "Engine/Animation/AnimationCache.h"
#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Image/TextureDecoder.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/TextureManager.h"
#include "game/map/DescMapDrawable.h"
#include "game/map/LevelPacks.h"
#include "game/map/MapNames.h"
#include "game/map/MapScene.h"
#include "game/profile/Players.h"
#include "game/scenes/GameAnimations.h"
#include "game/scenes/SceneRects.h"
#include "game/values/LevelId.h"
#include "support/FileSystemTest.h"
#include "support/TempFolder.h"

#include <json/json.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace Content
{
namespace
{

namespace fs = std::filesystem;
using Engine::Graphics;
using Testing::Damage;
using Testing::kScreens;
using Testing::RemoveLine;
using Testing::Screen;
using Testing::Where;

// The layout and skeleton data as the build makes it, a copy for each test.
class MapContentTest : public Testing::BuiltDataTest
{
protected:
    void SetUp() override
    {
        BuiltDataTest::SetUp();
        savedNames = TheMapScene().DescNames;
    }

    void TearDown() override
    {
        MapScene& map = TheMapScene();
        map.ReleaseLayoutAnimation();
        map.Controls.clear();
        map.Stages.clear();
        map.DescNames = savedNames;
        MapScene::LastRescaleWidth = 0.0f;
        MapScene::LastRescaleHeight = 0.0f;
        LevelPacks::Clear();
        BuiltDataTest::TearDown();
    }

    // The map laid out on the screen from the shipped layouts and packs.
    MapScene& MapOn(const Screen& screen)
    {
        Engine::FileSystem::Init();
        Graphics::ScreenWidth = screen.width;
        Graphics::ScreenHeight = screen.height;
        LevelPacks::Clear();
        LevelPacks::Load("levelpacks.desc");
        MapScene& map = TheMapScene();
        map.DescNames = savedNames;
        map.FindStageFiles();
        map.Controls.clear();
        MapScene::LastRescaleWidth = 0.0f;
        map.BuildStages();
        map.Layout(true);
        map.LayoutStages();
        return map;
    }

    // As MapOn, with the skeletons and textures of an earlier screen forgotten and the built
    // pictures registered.
    MapScene& MapWithItsPicturesOn(const Screen& screen)
    {
        // The atlases hold their page textures: they go first.
        Engine::AnimationCache::DeleteAll();
        Engine::AnimationCache::DeleteAtlases();
        Engine::TextureManager::StaticInit();
        Engine::FileSystem::Init();
        Engine::TextureManager::RegisterAllImages();
        return MapOn(screen);
    }

    std::vector<std::string> savedNames;
};

bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

TEST_F(MapContentTest, TheBuilderCatchesEveryMissingNameTheMapLooksUp)
{
    std::string error;
    ASSERT_TRUE(DataCheck::Run(Root / "data", error)) << error;
    EXPECT_FALSE(DataCheck::FixedNames().empty());

    const Damage damages[] = {
        {"a shared icon control",
         [](const fs::path& d)
         { RemoveLine(d / "layouts/map_common.desc", "Name=level_mount_opened", true); },
         "level_mount_opened"},
        {"the placeholder's rect",
         [](const fs::path& d)
         { RemoveLine(d / "layouts/map_stagelast.desc", "Name=rect_stagelast\n", true); },
         "rect_stagelast"},
        {"a level icon",
         [](const fs::path& d)
         { RemoveLine(d / "layouts/map_stage1.desc", "Name=rect_level005", true); },
         "rect_level005"},
        {"the branch level's file",
         [](const fs::path& d) { fs::remove(d / "levels/level009branch.lvl"); },
         "level009branch.lvl"},
        {"a main level's file", [](const fs::path& d) { fs::remove(d / "levels/level012.lvl"); },
         "level012.lvl"},
        {"the clouds of a stage in the map's list",
         [](const fs::path& d) { RemoveLine(d / "map.ani", "stage2_clouds, ", true); },
         "stage2_clouds"},
        {"the marker's animation",
         [](const fs::path& d)
         {
             std::string json;
             ASSERT_TRUE(ReadFileBytes(d / "animations/alchemy_decals.json", json));
             const size_t at = json.find("\"last_level\"");
             ASSERT_NE(at, std::string::npos);
             json.replace(at, 12, "\"other_name\"");
             ASSERT_TRUE(WriteFileBytes(d / "animations/alchemy_decals.json", json));
         },
         "last_level"},
        {"the menu music", [](const fs::path& d) { fs::remove(d / "sounds/music_menu.ogg"); },
         "music_menu.ogg"},
        {"the tutorial panel the granted diamonds leave from",
         [](const fs::path& d)
         { RemoveLine(d / "layouts/continue.desc", "Name=rect_tutorial", true); },
         "rect_tutorial"},
        {"the zoom's burst in the start-up list",
         [](const fs::path& d) { RemoveLine(d / "common.ani", ", wow_enter", true); }, "wow_enter"},
        {"a frame of the water's light",
         [](const fs::path& d) { fs::remove(d / "textures/00_swarm1_17.png"); },
         "00_swarm1_17.png"},
        {"the water's program",
         [](const fs::path& d) { fs::remove(d / "shaders/water_low_fs.glsl"); },
         "water_low_fs.glsl"},
        {"a cell of the decal editor",
         [](const fs::path& d)
         { RemoveLine(d / "layouts/decaleditor.desc", "Name=rect_de_decal4", true); },
         "rect_de_decal4"},
        {"a decal a level names",
         [](const fs::path& d)
         { RemoveLine(d / "textures/field_decals.atlas", "Texture=leaf3.png", false); },
         "leaf3.png"},
        {"a gradient's landscape twin",
         [](const fs::path& d) { fs::remove(d / "textures/level_gradient_sunset_h.png"); },
         "level_gradient_sunset_h.png"},
        {"a level's own background",
         [](const fs::path& d) { fs::remove(d / "textures/level_back_lagoon.jpg"); },
         "level_back_lagoon.jpg"},
        {"the icon reveal's records",
         [](const fs::path& d) { fs::remove(d / "maplevelicons.desc"); }, "maplevelicons.desc"},
        {"the mill's zoom point",
         [](const fs::path& d)
         { RemoveLine(d / "layouts/map_stage2.desc", "Name=rect_mill_zoom", true); },
         "rect_mill_zoom"},
        {"the second stage's decorations in the map's list",
         [](const fs::path& d) { RemoveLine(d / "map.ani", ", stage2_decals", true); },
         "stage2_decals"},
        {"the mill's voice",
         [](const fs::path& d) { fs::remove(d / "sounds/map_mill_activate.ogg"); },
         "map_mill_activate.ogg"},
        {"the figure's greeting",
         [](const fs::path& d)
         {
             std::string json;
             ASSERT_TRUE(ReadFileBytes(d / "animations/alchemy_decals.json", json));
             const size_t at = json.find("\"avatar_activate\"");
             ASSERT_NE(at, std::string::npos);
             json.replace(at, 17, "\"avatar_welcome\"");
             ASSERT_TRUE(WriteFileBytes(d / "animations/alchemy_decals.json", json));
         },
         "avatar_activate"},
    };
    Testing::ExpectEachDamageCaught(Root / "data", Root / "damaged", DataCheck::Run, damages);
}

void ExpectInside(const Engine::Rect& r, float x0, float y0, float x1, float y1,
                  const std::string& what)
{
    EXPECT_GE(r.x0, x0 - 0.5f) << what;
    EXPECT_GE(r.y0, y0 - 0.5f) << what;
    EXPECT_LE(r.x1, x1 + 0.5f) << what;
    EXPECT_LE(r.y1, y1 + 0.5f) << what;
    EXPECT_GT(r.x1 - r.x0, 0.0f) << what;
}

Engine::Rect Moved(const Engine::Rect& r, float x, float y)
{
    return {r.x0 + x, r.y0 + y, r.x1 + x, r.y1 + y};
}

float SkeletonSize(const fs::path& json, const char* key)
{
    std::ifstream in(json);
    Json::Value value;
    in >> value;
    return value["skeleton"][key].asFloat();
}

// The fixed buttons where the map places them at the screen's bottom edge, each as the larger
// of its two pictures: the settings gear, and the exit, which takes the messages button's place.
std::vector<std::pair<std::string, Engine::Rect>> FixedButtons(MapScene& map, float height)
{
    std::vector<std::pair<std::string, Engine::Rect>> buttons;
    for (const auto& [name, controls] :
         {std::pair{"the settings button",
                    std::pair{MapNames::ButtonSettings, MapNames::ButtonSettingsHl}},
          std::pair{"the exit button",
                    std::pair{MapNames::ButtonMessages, MapNames::ButtonMessagesHl}}})
    {
        const Engine::Rect a = map.FindControl(controls.first)->Rect;
        const Engine::Rect b = map.FindControl(controls.second)->Rect;
        buttons.push_back({name, Moved({std::min(a.x0, b.x0), std::min(a.y0, b.y0),
                                        std::max(a.x1, b.x1), std::max(a.y1, b.y1)},
                                       0.0f, height)});
    }
    return buttons;
}

bool Overlap(const Engine::Rect& a, const Engine::Rect& b)
{
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// Every level icon of the map with its row of stars, at the mount of its look: both are authored
// round "rect_level_center" and drawn round the icon's place.
std::vector<std::pair<std::string, Engine::Rect>> IconRects(MapScene& map)
{
    std::vector<std::pair<std::string, Engine::Rect>> icons;
    const Engine::Point centre = SceneRects::Centre(map.FindControl(MapNames::LevelCenter)->Rect);
    const Engine::Rect stars = map.FindControl(std::string(MapNames::StarPrefix) + "1")->Rect;
    for (const auto& pack : LevelPacks::Packs)
    {
        for (int32_t index = 0; index < static_cast<int32_t>(pack->Levels.size()); ++index)
        {
            // The main level, its alchemy, branch and comics entries.
            for (int32_t kind = 0; kind < 4; ++kind)
            {
                if (pack->GetEntry(index, kind) == nullptr)
                {
                    continue;
                }
                const LevelId level{pack->GetLevelIdAt(index), kind};
                const Engine::Rect mount =
                    map.FindControl(MapScene::LookOf(*pack, index, kind).Mount)->Rect;
                const Engine::Point at = map.GetLevelPosition(level);
                icons.push_back({"the icon " + LevelId::ToName(level),
                                 Moved({std::min(mount.x0, stars.x0), std::min(mount.y0, stars.y0),
                                        std::max(mount.x1, stars.x1), std::max(mount.y1, stars.y1)},
                                       at.x - centre.x, at.y - centre.y)});
            }
        }
    }
    return icons;
}

TEST_F(MapContentTest, EveryMapControlLiesWhereThePlayerReachesIt)
{
    for (const Screen& screen : kScreens)
    {
        const std::string where = Where(screen);
        MapScene& map = MapOn(screen);
        const float w = screen.width;
        const float h = screen.height;
        ASSERT_EQ(map.Stages.size(), LevelPacks::Packs.size() + 1) << where;
        for (const GUIControl& control : map.Controls)
        {
            const std::string& name = control.Name;
            const std::string what = where + name;
            if (name.starts_with("rect_level") || name.starts_with("rect_alchemy") ||
                name.starts_with("rect_comics"))
            {
                if (name == "rect_level_center" || name == "rect_level_number")
                {
                    continue;
                }
                // Icons scroll into view: across, they must lie on the screen.
                ExpectInside(control.Rect, 0, -1e9f, w, 1e9f, what);
            }
            else if (name.starts_with("button_") && !name.starts_with("button_res_") &&
                     name != "button_messages_count")
            {
                ExpectInside(Moved(control.Rect, 0, h), 0, 0, w, h, what);
            }
            else if (name == "button_messages_count" || name == "rect_message_request")
            {
                ExpectInside(control.Rect, 0, 0, w, h, what);
            }
            else if (Contains(name, "back_") && !name.starts_with("rect_"))
            {
                // Stage pictures reach past both sides, so no edge shows.
                EXPECT_LE(control.Rect.x0, 0.0f) << what;
                EXPECT_GE(control.Rect.x1, w) << what;
            }
        }
        // No icon, with its stars, and no decoration lies in the column of a button fixed at the
        // map's bottom, so that no scroll brings it under the button.
        std::vector<std::pair<std::string, Engine::Rect>> scrolled = IconRects(map);
        for (const GUIControl& control : map.Controls)
        {
            if (Contains(control.Name, "_decal_") || Contains(control.Name, "_icon_"))
            {
                scrolled.push_back({control.Name, control.Rect});
            }
        }
        for (const auto& [button, place] : FixedButtons(map, h))
        {
            for (const auto& [what, rect] : scrolled)
            {
                EXPECT_TRUE(rect.x1 <= place.x0 || rect.x0 >= place.x1)
                    << where << what << " in the column of " << button;
            }
        }
        // The add buttons hang from their corners of the screen.
        ExpectInside(Moved(map.FindControl("button_res_add_diamonds_hl")->Rect, w, 0), 0, 0, w, h,
                     where + "add diamonds");
        ExpectInside(map.FindControl("button_res_add_life_hl")->Rect, 0, 0, w, h,
                     where + "add life");

        // A cloud bank covers its rect at the scale the map gives it.
        const bool landscape = h <= w;
        const float scale = std::min(w, h) / 1600.0f * (landscape ? 0.85f * map.MapScale : 1.0f);
        for (const char* stage : {"stage2", "stagelast"})
        {
            const std::string json = std::string(stage) + "_clouds.json";
            const Engine::Rect& rect =
                map.FindControl(std::string("rect_") + stage + "_clouds")->Rect;
            EXPECT_GE(SkeletonSize(Root / "data/animations" / json, "width") * scale,
                      rect.x1 - rect.x0 - 1.0f)
                << where << stage;
            EXPECT_GE(SkeletonSize(Root / "data/animations" / json, "height") * scale,
                      rect.y1 - rect.y0 - 1.0f)
                << where << stage;
        }
    }
}

Json::Value SkeletonJson(const fs::path& json)
{
    std::ifstream in(json);
    Json::Value value;
    in >> value;
    return value;
}

TEST_F(MapContentTest, TheMillAndItsSignStandByTheirLevelOnEveryScreen)
{
    const Json::Value mill = SkeletonJson(Root / "data/animations/stage2_decals.json");
    const Json::Value figures = SkeletonJson(Root / "data/animations/alchemy_decals.json");
    // The figure carries the player's picture; the sign is the mill's skin of the figures.
    bool pictureSlot = false;
    for (const Json::Value& slot : figures["slots"])
    {
        pictureSlot = pictureSlot || slot["name"].asString() == "rect_avatar";
    }
    EXPECT_TRUE(pictureSlot);
    EXPECT_TRUE(figures["skins"].isMember("mill"));
    for (const Screen& screen : kScreens)
    {
        const std::string where = Where(screen);
        MapScene& map = MapOn(screen);
        const GUIControl* decal = map.FindControl("rect_mill_decal_level005");
        const GUIControl* zoom = map.FindControl("rect_mill_zoom");
        const GUIControl* sign = map.FindControl("rect_mill_icon_level005");
        ASSERT_NE(decal, nullptr) << where;
        ASSERT_NE(zoom, nullptr) << where;
        ASSERT_NE(sign, nullptr) << where;
        ExpectInside(decal->Rect, 0, -1e9f, screen.width, 1e9f, where + "mill");
        ExpectInside(sign->Rect, 0, -1e9f, screen.width, 1e9f, where + "sign");
        // The camera zooms onto the mill itself.
        ExpectInside(zoom->Rect, decal->Rect.x0, decal->Rect.y0, decal->Rect.x1, decal->Rect.y1,
                     where + "zoom");
        // Drawn at the map scale from its rect's corner, the mill fills its rect.
        const float scale = std::min(screen.width, screen.height) / 1600.0f * map.MapScale;
        EXPECT_NEAR(mill["skeleton"]["width"].asFloat() * scale, decal->Rect.x1 - decal->Rect.x0,
                    1.0f)
            << where;
        EXPECT_NEAR(mill["skeleton"]["height"].asFloat() * scale, decal->Rect.y1 - decal->Rect.y0,
                    1.0f)
            << where;
        // Moved into the second stage's frame, it stands by level 5 of the first.
        const Engine::Point level5 = map.GetLevelPosition({5, 0});
        const Engine::Point at = map.GetControlPosition(1, "rect_mill_zoom");
        EXPECT_LT(std::fabs(at.y - level5.y), 0.25f * screen.height) << where;
    }

    // Once level 5 is passed both come with the stage, drawn after its pictures, not under them.
    MapScene& map = MapOn(kScreens[0]);
    LevelPacks::FindByName("stage1")->Levels[4].Progress = 2;
    DescMapDrawable::LoadAll("mapdecals.desc");
    map.PrepareDecals({});
    int lastPicture = -1;
    int sign = -1;
    int tower = -1;
    for (size_t i = 0; i < map.Decals.size(); ++i)
    {
        const MapDecal& decal = map.Decals[i];
        const int at = static_cast<int>(i);
        lastPicture = decal.Name.empty() && decal.Stage == 0 ? at : lastPicture;
        sign = decal.Name == "mill" && decal.Icon ? at : sign;
        tower = decal.Name == "mill" && !decal.Icon ? at : tower;
    }
    EXPECT_GT(sign, lastPicture);
    ASSERT_GE(tower, 0);
    EXPECT_EQ(map.Decals[static_cast<size_t>(tower)].Stage, 1) << "StageForAnimations=2";
    map.ClearDecals();
    DescMapDrawable::Clear();
}

// Where the player's figure reaches round the point it stands on, in screen pixels, over its
// greeting and its bob as the map plays them; the skeletons of "map.ani" are loaded.
Engine::Rect FigureReach()
{
    Engine::Rect reach{1e9f, 1e9f, -1e9f, -1e9f};
    Engine::SpineAnimation* figure = Engine::AnimationCache::Acquire(MapNames::Decals);
    if (figure == nullptr)
    {
        ADD_FAILURE() << "no figure";
        return {};
    }
    for (const char* animation : {MapNames::AvatarActivate, MapNames::AvatarActive})
    {
        figure->Play("", animation, false);
        figure->SetScale(1.0f, 1.0f);
        const float seconds = figure->GetAnimationLength(animation) / 1000.0f;
        for (float t = 0.0f; t <= seconds; t += 0.02f)
        {
            for (const char* slot : {"avatar_ring", "avatar_pointer", MapNames::AvatarSlot})
            {
                Engine::Rect r;
                figure->GetSlotRect(r, slot, {0.0f, 0.0f});
                if (r.x1 > r.x0)
                {
                    reach = {std::min(reach.x0, r.x0), std::min(reach.y0, r.y0),
                             std::max(reach.x1, r.x1), std::max(reach.y1, r.y1)};
                }
            }
            figure->Advance(0.02f);
        }
    }
    figure->Stop();
    return reach;
}

std::set<LevelId> OpenLevels()
{
    std::set<LevelId> open;
    for (const auto& pack : LevelPacks::Packs)
    {
        for (int32_t index = 0; index < static_cast<int32_t>(pack->Levels.size()); ++index)
        {
            // A comics page shows as its level does.
            for (int32_t kind = 0; kind < 3; ++kind)
            {
                const LevelProgressEntry* entry = pack->GetEntry(index, kind);
                if (entry != nullptr && entry->Progress > 0)
                {
                    open.insert({pack->GetLevelIdAt(index), kind});
                }
            }
        }
    }
    return open;
}

// After each first win of the shipped levels, played from the start and booked as the game
// scene books a win, the map stands where it is entered (the figure centred as far as the scroll
// bounds allow, then the scroll of the passed level's new decorations): the figure at both ends
// of its walk (it walks straight, so all of the walk), each level the win opened and each new
// decoration lie in view. Up to 16:9 and in portrait the view is the screen below the resource
// bar; a 21:9 screen keeps them on the screen. Every icon, the figure and every decoration lie
// clear of the buttons fixed at the map's bottom there.
TEST_F(MapContentTest, AfterEveryFirstWinTheFigureItsWalkAndWhatOpenedAreInView)
{
    const struct
    {
        Screen screen;
        bool clearOfBar;
    } screens[] = {{{1920, 1080}, true}, {{1280, 720}, true},  {{1280, 800}, true},
                   {{1024, 768}, true},  {{540, 960}, true},   {{768, 1024}, true},
                   {{1080, 2340}, true}, {{2560, 1080}, false}};
    for (const auto& [screen, clearOfBar] : screens)
    {
        const std::string where = Where(screen);
        MapScene& map = MapWithItsPicturesOn(screen);
        GameAnimations::LoadAni("map.ani");
        const Engine::Rect reach = FigureReach();
        ASSERT_GT(reach.y1, reach.y0) << where;
        DescMapDrawable::LoadAll("mapdecals.desc");
        // A new player: the offline user at level 1.
        Players::Clear();
        fs::remove(fs::path(Engine::FileSystem::UserPath) / Players::FileName);
        Players::ReadFile(Players::FileName);
        LevelPacks::Packs.front()->OpenFirstLevel();
        const float top = clearOfBar
                              ? std::fabs(map.FindControl(MapNames::ResourceBounds)->Rect.y1 -
                                          map.FindControl(MapNames::ResourceBounds)->Rect.y0)
                              : 0.0f;
        const auto inView = [&](const Engine::Rect& r, const std::string& what)
        { ExpectInside(r, 0.0f, top, screen.width, screen.height, where + what); };
        const std::vector<std::pair<std::string, Engine::Rect>> buttons =
            FixedButtons(map, screen.height);
        const auto figureAt = [&](const LevelId& level, const std::string& what)
        {
            const Engine::Point at = map.GetLevelPosition(level);
            inView(Moved(reach, at.x, at.y), what + " " + LevelId::ToName(level));
        };

        // A first launch: no walk, the figure at level 1.
        map.BuildAvatars();
        map.CentreOnPlayerAvatar();
        figureAt({1, 0}, "the figure at the start at");

        for (LevelId level{1, 0}; level.number != -1 && level != LevelPacks::EndMarker;)
        {
            const std::string passed = "after " + LevelId::ToName(level) + ": ";
            const std::set<LevelId> before = OpenLevels();
            LevelId lastOpen;
            LevelPacks::LastOpenLevel(lastOpen);
            LevelPacks::FindByLevelId(level.number)->SetStars(level, 3);
            LevelId opened;
            LevelPacks::AdvanceAfterPass(level, opened);
            if (opened.number != -1)
            {
                Players::UpdateLevel(Players::UserId(), LevelId::ToFileName(opened));
            }
            LevelId next;
            LevelPacks::NextLevel(level, next);
            map.PassedLevel = level;
            map.PreviousLastOpenLevel = lastOpen;
            map.ResetAvatars();
            if (next.number != -1)
            {
                MapScene::SetPlayerAvatarPath(level, next);
            }
            // The steps of the map's Enter that decide where it stands.
            map.BuildAvatars();
            map.CentreOnPlayerAvatar();
            map.PrepareDecals(map.PlayerAvatar.HasWalk() ? map.PlayerAvatar.From : LevelId{});

            ASSERT_TRUE(map.PlayerAvatar.HasWalk() || next == LevelPacks::EndMarker)
                << where << passed;
            figureAt(map.PlayerAvatar.From, passed + "the figure leaving");
            figureAt(map.PlayerAvatar.To, passed + "the figure arriving at");
            for (const LevelId& open : OpenLevels())
            {
                if (before.count(open) != 0)
                {
                    continue;
                }
                const LevelPack& pack = *LevelPacks::FindByLevelId(open.number);
                const MapScene::IconLook look =
                    MapScene::LookOf(pack, pack.FindIndex(open.number), open.kind);
                const Engine::Rect mount = map.FindControl(look.Mount)->Rect;
                const Engine::Point at = map.GetLevelPosition(open);
                const float w = (mount.x1 - mount.x0) * 0.5f;
                const float h = (mount.y1 - mount.y0) * 0.5f;
                inView({at.x - w, at.y - h, at.x + w, at.y + h},
                       passed + "the opened " + LevelId::ToName(open));
            }
            for (const MapDecal& decal : map.Decals)
            {
                if (decal.New)
                {
                    const Engine::Point offset = map.StageOffset(static_cast<size_t>(decal.Stage));
                    inView(Moved(decal.Rect, offset.x, offset.y), passed + "the new " + decal.Name);
                }
            }
            // What the map shows where it stands lies clear of the buttons fixed at its bottom.
            std::vector<std::pair<std::string, Engine::Rect>> shown = IconRects(map);
            for (const LevelId& end : {map.PlayerAvatar.From, map.PlayerAvatar.To})
            {
                if (end.number != -1)
                {
                    const Engine::Point at = map.GetLevelPosition(end);
                    shown.push_back(
                        {"the figure at " + LevelId::ToName(end), Moved(reach, at.x, at.y)});
                }
            }
            for (const MapDecal& decal : map.Decals)
            {
                if (!decal.Name.empty())
                {
                    const Engine::Point offset = map.StageOffset(static_cast<size_t>(decal.Stage));
                    shown.push_back({"the " + decal.Name, Moved(decal.Rect, offset.x, offset.y)});
                }
            }
            for (const auto& [button, place] : buttons)
            {
                for (const auto& [what, rect] : shown)
                {
                    EXPECT_FALSE(Overlap(rect, place))
                        << where << passed << what << " under " << button;
                }
            }
            map.ClearDecals();
            level = next;
        }
        map.ResetAvatars();
        map.PassedLevel = {};
        map.PreviousLastOpenLevel = {};
        Players::Clear();
        DescMapDrawable::Clear();
    }
}

// The resource bar's layout file alone.
class BarLayout : public BaseScene
{
public:
    BarLayout() : BaseScene(SceneId::None) { DescNames = {"resources"}; }
    ~BarLayout() = default;
};

TEST_F(MapContentTest, ResourceBarSlotsMatchTheirStaticRectsAtTheirOffsets)
{
    std::vector<std::string> slots;
    for (const Screen& screen : kScreens)
    {
        const std::string where = Where(screen);
        MapScene& map = MapWithItsPicturesOn(screen);
        GameAnimations::LoadAni("common.ani");
        // Each part at the end of its pop-in, where every part stands at its full size; the
        // counter's pop for board diamonds too, with the flights' targets on their rects all
        // along (they lie on a bone that no animation moves).
        const struct
        {
            const char* animation;
            bool diamonds;
            float time;
            int slots;
        } cases[] = {
            {"activate_diamonds", true, 0.3f, 6},
            {"activate_diamonds_field", true, 0.6f, 6},
            {"activate_live", false, 0.3f, 7},
        };
        for (const auto& c : cases)
        {
            const bool diamonds = c.diamonds;
            const std::string animation = c.animation;
            Engine::SpineAnimation* mount =
                BaseScene::PlaySkeleton(0.0f, "scene_resources", animation, false);
            ASSERT_NE(mount, nullptr) << where << animation;
            const Engine::Point offset =
                diamonds ? map.GetDiamondsBarOffset() : map.GetLivesBarOffset();
            mount->position = offset;
            const float k = screen.height > screen.width ? 1.0f : screen.height / screen.width;
            mount->SetScale(k, k);
            mount->Advance(c.time);
            int checked = 0;
            for (const GUIControl& control : map.Controls)
            {
                const std::string& name = control.Name;
                const bool barSlot = Contains(name, "res_") && name != "rect_res_bounds" &&
                                     !name.ends_with("_gray") &&
                                     Contains(name, "diamond") == diamonds;
                if (!barSlot)
                {
                    continue;
                }
                Engine::Rect slot;
                mount->GetSlotRect(slot, name, offset);
                const Engine::Rect want = Moved(control.Rect, offset.x, offset.y);
                const std::string what = where + animation + " " + name;
                EXPECT_NEAR(slot.x0, want.x0, 1.0f) << what;
                EXPECT_NEAR(slot.y0, want.y0, 1.0f) << what;
                EXPECT_NEAR(slot.x1, want.x1, 1.0f) << what;
                EXPECT_NEAR(slot.y1, want.y1, 1.0f) << what;
                ++checked;
            }
            EXPECT_EQ(checked, c.slots) << where << animation;
            mount->Stop();
        }

        // The map scales "rect_diamond_to_interface" with its own controls (its name holds no
        // "res_"), so both targets are measured against the bar's own layout here.
        BarLayout bar;
        bar.Layout(true);
        Engine::SpineAnimation* counter =
            BaseScene::PlaySkeleton(0.0f, "scene_resources", "activate_diamonds_field", false);
        ASSERT_NE(counter, nullptr) << where;
        const Engine::Point offset = map.GetDiamondsBarOffset();
        counter->position = offset;
        const float k = screen.height > screen.width ? 1.0f : screen.height / screen.width;
        counter->SetScale(k, k);
        for (const float step : {0.0f, 0.15f, 0.15f, 0.15f})
        {
            counter->Advance(step);
            for (const char* name : {"rect_res_diamond_icon_static", "rect_diamond_to_interface"})
            {
                Engine::Rect slot;
                counter->GetSlotRect(slot, name, offset);
                const Engine::Rect want = Moved(bar.FindControl(name)->Rect, offset.x, offset.y);
                EXPECT_NEAR(slot.x0, want.x0, 1.0f) << where << name;
                EXPECT_NEAR(slot.y1, want.y1, 1.0f) << where << name;
            }
        }
        counter->Stop();
    }
}

// The path and the icons' sand rounds lie under the icons where the stage layouts put them: with
// an icon of each stage moved in a copy of the layouts, the pictures follow.
TEST(MapPictures, ThePathRunsUnderTheIconsWhereTheLayoutsPutThem)
{
    Engine::Testing::TempFolder folder("qs-map-pictures");
    ASSERT_TRUE(folder.Made());
    const fs::path content = folder.Path() / "content";
    Testing::CopyContent(content);
    const struct
    {
        int stage;
        const char* icon;
        float dx;
        float dy;
    } moves[] = {{1, "level003", 150, -40}, {2, "level011", -100, 40}};
    for (const auto& move : moves)
    {
        Testing::MoveControl(content / "layouts" /
                                 ("map_stage" + std::to_string(move.stage) + ".desc"),
                             std::string("rect_") + move.icon, move.dx, move.dy);
    }
    LayoutFiles layouts(content);
    std::string error;
    ASSERT_TRUE(MapTextures::Generate(layouts, folder.Path() / "data", error)) << error;

    LayoutFiles shipped(QS_CONTENT_DIR);
    for (const int stage : {1, 2})
    {
        const std::string file = "map_stage" + std::to_string(stage) + ".desc";
        const std::string name = "stage" + std::to_string(stage);
        const LayoutRect pictures[] = {layouts.Control({file}, name + "back_high"),
                                       layouts.Control({file}, name + "back_low")};
        const std::vector<MapTextures::Icon> icons = MapTextures::StageIcons(layouts, stage);
        ASSERT_EQ(icons.size(), MapTextures::StageIcons(shipped, stage).size());
        for (const MapTextures::Icon& icon : icons)
        {
            // Where the copy's layout puts the icon: the shipped place and its move.
            const std::string control = std::string("rect_") + icon.name;
            const LayoutRect rect = layouts.Control({file}, control);
            const LayoutRect was = shipped.Control({file}, control);
            float dx = 0.0f;
            float dy = 0.0f;
            for (const auto& move : moves)
            {
                dx += move.stage == stage && std::string(move.icon) == icon.name ? move.dx : 0.0f;
                dy += move.stage == stage && std::string(move.icon) == icon.name ? move.dy : 0.0f;
            }
            ASSERT_EQ(rect.CentreX(), was.CentreX() + dx) << icon.name;
            ASSERT_EQ(rect.CentreY(), was.CentreY() + dy) << icon.name;
            EXPECT_EQ(icon.x, rect.CentreX()) << icon.name;
            EXPECT_EQ(icon.y, rect.CentreY()) << icon.name;
            // The upper picture down to the middle of the overlap, the lower one below it.
            const LayoutRect& area = rect.CentreY() < (pictures[0].y1 + pictures[1].y0) * 0.5f
                                         ? pictures[0]
                                         : pictures[1];
            std::string bytes;
            Engine::TextureImage image;
            ASSERT_TRUE(
                ReadFileBytes(folder.Path() / "data/textures" / (area.name + ".png"), bytes));
            ASSERT_TRUE(Engine::DecodeTextureFile(
                "png", reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), true, image));
            const int px =
                static_cast<int>((rect.CentreX() - area.x0) * image.width / area.Width());
            const int py =
                static_cast<int>((rect.CentreY() - area.y0) * image.height / area.Height());
            const uint8_t* rgba =
                &image.pixels[static_cast<size_t>(py) * image.RowStride() + px * 4];
            // Sand, under the round's soft shadow: warm and light, never the grass's green.
            EXPECT_GT(rgba[0], 180) << icon.name;
            EXPECT_GT(rgba[0], rgba[1]) << icon.name;
            EXPECT_GT(rgba[1], rgba[2] + 30) << icon.name;
            EXPECT_EQ(rgba[3], 255) << icon.name;
        }
    }
    EXPECT_TRUE(layouts.Found(error)) << error;
}

} // namespace
} // namespace Content
