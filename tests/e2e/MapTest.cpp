// The map in the real program under Xvfb, with seeded per-user saves: the title leads to the map
// through the map loader, scripted drags scroll it to its bounds, a click on a locked icon starts
// nothing, a click on an open one loads that level through the loading scene, and once alchemy
// level 4 is passed the resource bar shows with its add buttons. Icon positions are worked out
// here from the shipped layout files, the way the map lays them out.

#include "e2e/support/FileReads.h"
#include "e2e/support/GameProcess.h"
#include "e2e/support/InputDriver.h"
#include "e2e/support/MapScreen.h"
#include "e2e/support/Screen.h"

#include "Engine/Files/Scrambler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

namespace
{
using namespace std::chrono_literals;
namespace fs = std::filesystem;
using e2e::Capture;
using e2e::ChangedPoints;
using e2e::MapGeometry;
using e2e::ScreenPoint;
using e2e::ScrollToBound;
using e2e::SeededSettings;
using e2e::ShowsMeadow;

class MapTest : public testing::Test
{
protected:
    void Start(const std::string& name, const std::string& settings)
    {
        folders = std::make_unique<e2e::RunFolders>(name);
        fs::copy(fs::path(QS_BUILD_DIR) / "data", folders->data, fs::copy_options::recursive);
        fs::create_directories(folders->UserFolder());
        std::string bytes = settings;
        Engine::ScrambleBytes(bytes);
        std::ofstream(folders->UserFolder() / "settings.txt", std::ios::binary) << bytes;
        reads = std::make_unique<e2e::FileReads>(
            std::vector<fs::path>{folders->data, folders->data / "layouts",
                                  folders->data / "animations", folders->data / "levels"});
        game = std::make_unique<e2e::GameProcess>(*folders);
    }

    // The title leads to the map: the stage layouts were read at start-up, and the map loader
    // read its lists in order.
    void ExpectMapEntered()
    {
        ASSERT_TRUE(e2e::WaitFor([&] { return reads->Contains("map_scenes.ani"); }, 60s))
            << game->Output();
        EXPECT_TRUE(reads->ReadBefore("map_stage1.desc", "characters.ani"));
        EXPECT_TRUE(reads->ReadBefore("map_stage2.desc", "characters.ani"));
        EXPECT_TRUE(reads->ReadBefore("characters.ani", "map.ani"));
        EXPECT_TRUE(reads->ReadBefore("map.ani", "map_scenes.ani"));
        EXPECT_FALSE(reads->Contains("level001.lvl")) << "a returning player starts on the map";
        ASSERT_TRUE(e2e::WaitFor([] { return ShowsMeadow(Capture()); }, 20s))
            << "the map's stages are drawn";
    }

    void TearDown() override
    {
        if (game != nullptr)
        {
            EXPECT_EQ(game->Stop(SIGTERM, 10s), 0) << game->Output();
        }
    }

    std::unique_ptr<e2e::RunFolders> folders;
    std::unique_ptr<e2e::FileReads> reads;
    std::unique_ptr<e2e::GameProcess> game;
};

TEST_F(MapTest, PastLevelOneScrollsAndStartsAnOpenLevelButNoLockedOne)
{
    Start("map-level1", SeededSettings("3, 1, 0, 0, 0, 0", "0", "20, 0, 5, 0, 0, 0, 0"));
    ExpectMapEntered();
    e2e::InputDriver input;
    ASSERT_TRUE(input.Ready());
    const MapGeometry map(static_cast<float>(input.Width()), static_cast<float>(input.Height()));

    // A drag scrolls from its first move: the touches wait only for the first 100 ms.
    const e2e::Screenshot entered = Capture();
    EXPECT_TRUE(e2e::WaitFor(
        [&]
        {
            input.Drag(input.Width() / 30, input.Height() / 2, input.Width() / 30,
                       input.Height() / 2 + 200, 8);
            return ChangedPoints(entered, Capture()) > 20;
        },
        10s))
        << "a drag scrolls the map";

    // At the top, the clouds over the stage not yet reached and the placeholder above it.
    ScrollToBound(input, map, false);
    const e2e::Screenshot top = Capture();
    top.WritePng(fs::path(QS_BUILD_DIR) / "e2e-map-top.png");

    // At the bottom: level 1 passed, level 2 open, and the lower rim of locked level 3 at the
    // top edge.
    ScrollToBound(input, map, true);
    const e2e::Screenshot bottom = Capture();
    bottom.WritePng(fs::path(QS_BUILD_DIR) / "e2e-map-past-level1.png");
    EXPECT_GT(ChangedPoints(top, bottom), 60) << "the two bounds show different stages";
    const ScreenPoint level3 = map.Icon(0, "level003", map.Lower);
    // On the stone ring beside the padlock, inside the icon's hit box.
    const ScreenPoint rim{level3.x + static_cast<int>(0.3f * map.MountHalf()),
                          std::max(4, level3.y + static_cast<int>(0.68f * map.MountHalf()))};
    const e2e::Screenshot::Pixel stone = bottom.At(rim.x, rim.y);
    EXPECT_LT(std::max({stone.r, stone.g, stone.b}) - std::min({stone.r, stone.g, stone.b}), 40)
        << "the grey locked mount lies under the click";
    reads->Clear();
    input.Click(rim.x, rim.y);
    EXPECT_FALSE(e2e::WaitFor([&] { return reads->Contains("level003.lvl"); }, 1500ms))
        << "a locked level starts nothing";
    EXPECT_TRUE(game->Running()) << game->Output();

    const ScreenPoint open = map.Icon(0, "level002", map.Lower);
    input.Click(open.x, open.y);
    ASSERT_TRUE(e2e::WaitFor([&] { return reads->Contains("level002.lvl"); }, 10s))
        << game->Output();
    EXPECT_TRUE(e2e::WaitFor([&] { return reads->ReadBefore("level002.lvl", "game.ani"); }, 20s))
        << "the level loader runs in the loading scene";
}

TEST_F(MapTest, PastAlchemyLevelFourShowsTheResourceBarWithItsAddButtons)
{
    Start("map-alchemy4", SeededSettings("4, 3, 2, 2, 1, 0", "2", "35, 0, 3, 0, 0, 0, 0"));
    ExpectMapEntered();
    e2e::InputDriver input;
    ASSERT_TRUE(input.Ready());
    const MapGeometry map(static_cast<float>(input.Width()), static_cast<float>(input.Height()));
    ScrollToBound(input, map, true);
    // The bar's parts pop in with their welcome animation and then rest.
    e2e::Screenshot shot;
    const ScreenPoint icon = map.TopRight("rect_res_diamond_icon");
    const ScreenPoint add = map.TopRight("button_res_add_diamonds");
    EXPECT_TRUE(e2e::WaitFor(
        [&]
        {
            shot = Capture();
            const e2e::Screenshot::Pixel diamond = shot.At(icon.x, icon.y);
            const e2e::Screenshot::Pixel plus = shot.At(add.x + 10, add.y + 10);
            return diamond.b > diamond.r + 60 && plus.g > plus.r + 30 && plus.g > plus.b + 30;
        },
        10s))
        << "the blue diamond and the green add button on the bar";
    shot.WritePng(fs::path(QS_BUILD_DIR) / "e2e-map-past-alchemy4.png");

    // The add button does nothing yet; the map goes on taking clicks.
    reads->Clear();
    input.Click(add.x, add.y);
    const ScreenPoint replay = map.Icon(0, "level001", map.Lower);
    input.Click(replay.x, replay.y);
    ASSERT_TRUE(e2e::WaitFor([&] { return reads->Contains("level001.lvl"); }, 10s))
        << game->Output();
}
} // namespace
