// The map in the real program under Xvfb, with seeded per-user saves: the title leads to the map
// through the map loader, scripted drags scroll it to its bounds, a click on a locked icon starts
// nothing, a click on an open one loads that level through the loading scene, and once alchemy
// level 4 is passed the resource bar shows with its add buttons, the diamonds one opening the
// shop. A chain beside diamonds on the board brings them into the saved purse, and a click on an
// open alchemy icon starts its level, after which the map comes back. Icon positions are worked
// out here from the shipped layout files, the way the map lays them out.

#include "e2e/support/DialogScreen.h"
#include "e2e/support/FileReads.h"
#include "e2e/support/GameProcess.h"
#include "e2e/support/InputDriver.h"
#include "e2e/support/MapScreen.h"
#include "e2e/support/Screen.h"

#include "Engine/Files/Scrambler.h"

#include <X11/keysym.h>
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
using e2e::PurpleCentre;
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
    EXPECT_FALSE(reads->Contains("game.ani")) << "the booster selection comes first";
    ASSERT_TRUE(e2e::PlayFromBoosterSelection(input));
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

    // The add button opens the shop over the map; Escape brings the map back, which goes on
    // taking clicks.
    reads->Clear();
    input.Click(add.x, add.y);
    ASSERT_TRUE(e2e::WaitFor([&] { return ChangedPoints(shot, Capture()) > 40; }, 10s))
        << "the shop dims the map";
    input.Key(XK_Escape);
    ASSERT_TRUE(e2e::WaitFor([&] { return ChangedPoints(shot, Capture()) < 10; }, 10s))
        << "the map is back";
    const ScreenPoint replay = map.Icon(0, "level001", map.Lower);
    input.Click(replay.x, replay.y);
    ASSERT_TRUE(e2e::WaitFor([&] { return reads->Contains("level001.lvl"); }, 10s))
        << game->Output();
}
// The diamonds a player owns, as "settings.txt" holds them now; -1 while it cannot be read.
int SavedDiamonds(const fs::path& user)
{
    std::ifstream in(user / "settings.txt", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::string text = bytes.str();
    Engine::ScrambleBytes(text);
    const size_t money = text.find("Money={");
    int diamonds = -1;
    if (money == std::string::npos || std::sscanf(text.c_str() + money + 7, "%d", &diamonds) != 1)
    {
        return -1;
    }
    return diamonds;
}

// Level 2 of the player's own: a chain of three red chips on the top row with a diamond under
// each, holes everywhere else; one move wins it.
constexpr const char* kDiamondLevel = "<Level>\n{\n   Subset={ 1, 2, 3, 4 }\n   Mode=0\n"
                                      "   FullMoves=1\n   CompleteScore=50\n   SilverScore=100\n"
                                      "   GoldScore=150\n   ShuffleColors=0\n"
                                      "   BonusesOnFieldEnabled=0\n   Field={\n"
                                      "      1 1 1 - - - -\n      n n n - - - -\n"
                                      "      - - - - - - -\n      - - - - - - -\n"
                                      "      - - - - - - -\n      - - - - - - -\n"
                                      "      - - - - - - -\n   }\n}\n";

TEST_F(MapTest, DiamondsDestroyedOnTheBoardReachTheSavedPurseAsTheyLand)
{
    Start("map-board-diamonds", SeededSettings("3, 1, 0, 0, 0, 0", "0", "20, 0, 5, 0, 0, 0, 0"));
    std::string level = kDiamondLevel;
    Engine::ScrambleBytes(level);
    std::ofstream(folders->UserFolder() / "level002.lvl", std::ios::binary) << level;
    ExpectMapEntered();
    e2e::InputDriver input;
    ASSERT_TRUE(input.Ready());
    const MapGeometry map(static_cast<float>(input.Width()), static_cast<float>(input.Height()));
    ScrollToBound(input, map, true);
    const ScreenPoint open = map.Icon(0, "level002", map.Lower);
    input.Click(open.x, open.y);
    ASSERT_TRUE(e2e::PlayFromBoosterSelection(input)) << game->Output();
    ASSERT_TRUE(e2e::WaitFor([&] { return reads->Contains("game_scenes.ani"); }, 20s))
        << game->Output();
    ASSERT_EQ(SavedDiamonds(folders->UserFolder()), 20);

    // The board in the middle of the window, seven cells of the shorter side less the margins.
    const int shorter = std::min(input.Width(), input.Height());
    const float margin = shorter >= 1080 ? 8.0f : 4.0f;
    float cell = std::floor((static_cast<float>(shorter) - 2.0f * margin) / 7.0f);
    if (static_cast<float>(shorter) / static_cast<float>(std::max(input.Width(), input.Height())) >
        0.74f)
    {
        cell *= 0.9f;
    }
    const auto cellAt = [&](int column, int row)
    {
        return ScreenPoint{
            static_cast<int>(std::lround(input.Width() / 2.0f + (column - 3) * cell)),
            static_cast<int>(std::lround(input.Height() / 2.0f + (row - 3) * cell))};
    };
    const ScreenPoint first = cellAt(0, 0);
    const ScreenPoint last = cellAt(2, 0);
    // The board takes the chain once the level's goal has been shown.
    e2e::Screenshot flying;
    bool moved = false;
    for (int attempt = 0; attempt < 12 && !moved; ++attempt)
    {
        input.Drag(first.x, first.y, last.x, last.y, 10);
        moved = e2e::WaitFor(
            [&]
            {
                flying = Capture();
                return SavedDiamonds(folders->UserFolder()) > 20;
            },
            1500ms);
    }
    ASSERT_TRUE(moved) << "the diamonds landed in the purse" << game->Output();
    flying.WritePng(fs::path(QS_BUILD_DIR) / "e2e-board-diamonds-landing.png");
    EXPECT_TRUE(e2e::WaitFor([&] { return SavedDiamonds(folders->UserFolder()) == 23; }, 5s))
        << "one diamond for each destroyed";
    EXPECT_FALSE(e2e::WaitFor([&] { return SavedDiamonds(folders->UserFolder()) > 23; }, 2s))
        << "and no more";
}

TEST_F(MapTest, AClickOnAnOpenAlchemyIconStartsItsLevelAndTheMapComesBack)
{
    Start("map-zoom-alchemy4", SeededSettings("4, 3, 2, 2, 1, 0", "1", "35, 0, 3, 0, 0, 0, 0"));
    ExpectMapEntered();
    e2e::InputDriver input;
    ASSERT_TRUE(input.Ready());
    const MapGeometry map(static_cast<float>(input.Width()), static_cast<float>(input.Height()));
    ScrollToBound(input, map, true);
    // The icon lies above the screen at the lower bound: short drags bring it into the middle
    // band, down while it is above the band (or not yet on the screen), up once past it. Each
    // drag ends with one-pixel moves, so that the fling at the release stays small however long
    // the machine takes for a frame.
    const int x = input.Width() / 30;
    const int step = input.Height() / 5;
    const int from = input.Height() / 2;
    e2e::Screenshot before = Capture();
    ScreenPoint icon = PurpleCentre(before);
    // The band is open at both ends, as the checks after the drags read it.
    const auto inBand = [&](const ScreenPoint& p)
    { return p.y > input.Height() / 4 && p.y < input.Height() * 3 / 4; };
    for (int drag = 0; drag < 16 && !inBand(icon); ++drag)
    {
        const int direction = icon.y >= input.Height() * 3 / 4 ? -1 : 1;
        input.Press(x, from);
        int y = from;
        for (int move = 1; move <= 8; ++move)
        {
            y = from + direction * step * move / 8;
            input.Move(x, y);
        }
        for (int calm = 1; calm <= 4; ++calm)
        {
            input.Move(x, y + direction * calm);
        }
        e2e::WaitSettled(10s);
        input.Release(x, y + direction * 4);
        e2e::WaitSettled(10s);
        before = Capture();
        icon = PurpleCentre(before);
    }
    before.WritePng(fs::path(QS_BUILD_DIR) / "e2e-map-alchemy4-icon.png");
    ASSERT_GT(icon.y, input.Height() / 4) << "the alchemy icon is on the screen";
    ASSERT_LT(icon.y, input.Height() * 3 / 4) << "the alchemy icon is on the screen";
    reads->Clear();
    input.Click(icon.x, icon.y);
    // The level loader's first steps run as the zoom into the icon begins.
    ASSERT_TRUE(e2e::WaitFor([&] { return reads->Contains("game.ani"); }, 10s)) << game->Output();
    // The game scene follows; the level waits for the player, and the pause dialog's map button
    // leads back to the map.
    // The loader's last step binds the HUD's page.
    ASSERT_TRUE(e2e::WaitFor([&] { return reads->ReadBefore("game.ani", "scene_hud.png"); }, 20s))
        << game->Output();
    const auto paused = [&]
    { return e2e::ShowsPauseWithMapButton(Capture(), input.Width(), input.Height()); };
    bool opened = false;
    // Each try waits long enough for a slow opening: a second Escape during it resumes the level.
    for (int tries = 0; tries < 10 && !opened; ++tries)
    {
        input.Key(XK_Escape);
        opened = e2e::WaitFor(paused, 5s);
    }
    ASSERT_TRUE(opened) << "Escape in the alchemy level shows the pause" << game->Output();
    EXPECT_FALSE(reads->ReadBefore("game.ani", "map_scenes.ani")) << "the level did not end";
    Capture().WritePng(fs::path(QS_BUILD_DIR) / "e2e-map-alchemy4-pause.png");
    reads->Clear();
    const ScreenPoint back =
        e2e::DialogPoint("pause.desc", "button_map", input.Width(), input.Height());
    input.Click(back.x, back.y);
    EXPECT_TRUE(e2e::WaitFor([&] { return reads->Contains("map_scenes.ani"); }, 20s))
        << game->Output();
    EXPECT_TRUE(game->Running()) << game->Output();
}

TEST_F(MapTest, AnOpenLevelShowsItsBoosterSelectionWhoseBackReturnsToTheMap)
{
    Start("map-selectbooster", SeededSettings("3, 1, 0, 0, 0, 0", "0", "20, 0, 5, 0, 0, 0, 0"));
    ExpectMapEntered();
    e2e::InputDriver input;
    ASSERT_TRUE(input.Ready());
    const MapGeometry map(static_cast<float>(input.Width()), static_cast<float>(input.Height()));
    ScrollToBound(input, map, true);
    const ScreenPoint open = map.Icon(0, "level002", map.Lower);
    input.Click(open.x, open.y);
    ASSERT_TRUE(e2e::WaitFor(
        [&] { return e2e::ShowsBoosterSelection(Capture(), input.Width(), input.Height()); }, 20s))
        << "the booster selection shows" << game->Output();
    e2e::WaitSettled(10s);
    Capture().WritePng(fs::path(QS_BUILD_DIR) / "e2e-selectbooster.png");
    const ScreenPoint video = e2e::BoosterSelectionPoint("rect_button_video", input.Width(),
                                                         input.Height(), -0.42f, 0.0f);
    EXPECT_TRUE(e2e::IsBlue(Capture().At(video.x, video.y))) << "the video button beside play";

    reads->Clear();
    const ScreenPoint close =
        e2e::BoosterSelectionPoint("cmn_button_close", input.Width(), input.Height());
    input.Click(close.x, close.y);
    ASSERT_TRUE(e2e::WaitFor([&] { return reads->Contains("map_scenes.ani"); }, 20s))
        << game->Output();
    EXPECT_TRUE(e2e::WaitFor([] { return ShowsMeadow(Capture()); }, 10s));
    EXPECT_FALSE(reads->Contains("level002.lvl")) << "back reads no level file";
    EXPECT_FALSE(reads->Contains("game.ani"));
}
} // namespace
