// The map after a won level in the real program under Xvfb, with a seeded profile and per-user
// fixture levels whose board is all one colour with one move, so one scripted chain wins them.
// Level 1 won: the map comes back, the player's figure walks on towards level 2, and level 2's
// booster selection opens by itself. Levels 2 and 3 won through the level end: the figure walks
// to the next level, which it and the opened icon reach in view. Level 5 won for the first time:
// on the way back through the level end the map centres level 5, the camera zooms onto the mill
// that rises beside it, stays, and comes back, the mill standing where it belongs. Screen points
// are worked out from the shipped layout files, the way the map lays them out.

#include "e2e/support/DialogScreen.h"
#include "e2e/support/FileReads.h"
#include "e2e/support/GameProcess.h"
#include "e2e/support/InputDriver.h"
#include "e2e/support/MapScreen.h"
#include "e2e/support/Screen.h"
#include "e2e/support/SeededRun.h"
#include "e2e/support/ShotFolder.h"

#include "Engine/Core/StringUtils.h"
#include "Engine/Files/Scrambler.h"
#include "Engine/Files/TextCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace std::chrono_literals;
namespace fs = std::filesystem;
using e2e::Capture;
using e2e::ScreenPoint;

// The mill's sails, roof and hub: warm colours the meadow and the sky do not have.
bool IsMillColour(const e2e::Screenshot::Pixel& p)
{
    return p.r > 180 && p.b < 120 && p.r > p.g + 25;
}

// The green ring of an opened level's mount, brighter than the meadow round it.
bool IsMountGreen(const e2e::Screenshot::Pixel& p)
{
    return p.g > 170 && p.g > p.r + 40 && p.g > p.b + 40 && p.r > 60;
}

// The map's meadow over much of the screen, wherever it is scrolled to.
bool ShowsMap(const e2e::Screenshot& shot)
{
    int green = 0;
    for (int gy = 1; gy < 12; ++gy)
    {
        for (int gx = 1; gx < 16; ++gx)
        {
            const e2e::Screenshot::Pixel p = shot.At(shot.width * gx / 16, shot.height * gy / 12);
            green += p.g > p.r + 20 && p.g > p.b + 40;
        }
    }
    return green >= 40;
}

class MapAfterLevelTest : public testing::Test
{
protected:
    // The player stands at the level (the map centres the figure there when it opens).
    void Start(const std::string& name, const std::string& progress, const std::string& level)
    {
        folders =
            e2e::SeededFolders(name, e2e::SeededSettings(progress, "0", "20, 0, 5, 0, 0, 0, 0"),
                               level, e2e::OneColourLevel(1, false));
        reads = e2e::WatchReads(*folders);
        game = std::make_unique<e2e::GameProcess>(*folders);
        ASSERT_TRUE(e2e::WaitFor([&] { return reads->Contains("map_scenes.ani"); }, 60s))
            << game->Output();
        ASSERT_TRUE(e2e::WaitFor([] { return ShowsMap(Capture()); }, 20s));
        input = std::make_unique<e2e::InputDriver>();
        ASSERT_TRUE(input->Ready());
        width = input->Width();
        height = input->Height();
        map = std::make_unique<e2e::MapGeometry>(static_cast<float>(width),
                                                 static_cast<float>(height));
    }

    void TearDown() override
    {
        if (game != nullptr)
        {
            EXPECT_EQ(game->Stop(SIGTERM, 10s), 0) << game->Output();
        }
    }

    fs::path User(const std::string& name) const { return folders->UserFolder() / name; }

    // Drags across the board's middle row until the map loader runs again (the board takes no
    // chain while the level shows its goal).
    void WinWithOneChain(const std::string& until)
    {
        const bool done = e2e::WaitFor(
            [&]
            {
                input->Drag(width * 35 / 100, height / 2, width * 65 / 100, height / 2, 20);
                return e2e::WaitFor([&] { return reads->Contains(until); }, 1500ms);
            },
            40s);
        ASSERT_TRUE(done) << until << game->Output();
    }

    // The level's icon on the map as it opens, centred on the player's figure there (as far as
    // the scroll's bounds allow): pressed, its booster selection's play, and the level won with
    // one chain; then the level end's next button leads back to the map.
    void WinFromTheMapThroughTheLevelEnd(const std::string& level)
    {
        const ScreenPoint icon = map->Icon(0, level, EnterScroll(level));
        e2e::WaitSettled(10s);
        reads->Clear();
        input->Click(icon.x, icon.y);
        ASSERT_TRUE(e2e::PlayFromBoosterSelection(*input)) << game->Output();
        ASSERT_TRUE(e2e::WaitFor([&] { return reads->Contains("game_scenes.ani"); }, 20s))
            << game->Output();
        ASSERT_TRUE(reads->Contains(level + ".lvl")) << "the per-user level is the one played";
        WinWithOneChain("scene_levelend_activate_complete.ogg");
        const auto levelEnd = [&](float nudge)
        {
            return e2e::ScenePoint({"common2.desc", "sb_le.desc", "levelend.desc"},
                                   "rect_button_next", width, height, nudge, 0.0f);
        };
        const ScreenPoint next = levelEnd(0.0f);
        const ScreenPoint beside = levelEnd(-0.42f);
        ASSERT_TRUE(
            e2e::WaitFor([&] { return e2e::IsGreen(Capture().At(beside.x, beside.y)); }, 20s))
            << "the level end's next button";
        e2e::WaitSettled(10s);
        reads->Clear();
        input->Click(next.x, next.y);
        ASSERT_TRUE(e2e::WaitFor([&] { return reads->Contains("map_scenes.ani"); }, 20s))
            << game->Output();
    }

    // The scroll the map opens at with the player's figure at the level of the first stage.
    float EnterScroll(const std::string& level) const
    {
        const float y = static_cast<float>(map->Icon(0, level, 0.0f).y);
        return std::min(map->Upper, std::max(map->Lower, height * 0.5f - y));
    }

    // Back on the map after a win: watches the figure walk from the level to the next one (the
    // scroll centred on the level it leaves) until the player's picture it carries stands over
    // the next one's icon, and keeps that picture. The next level's icon, open now, lies in view
    // under it. A next level that opens by itself covers the map about a tenth of a second after
    // the figure arrives, less than one capture takes on a loaded machine, so there the figure
    // counts from the last third of its way on.
    void ExpectTheWalkInView(const std::string& from, const std::string& to,
                             const std::string& shot, bool opensByItself = false)
    {
        const float scroll = EnterScroll(from);
        const ScreenPoint leave = map->Icon(0, from, scroll);
        const ScreenPoint arrive = map->Icon(0, to, scroll);
        const int lift = static_cast<int>(std::lround(150.0f * std::min(width, height) / 1600.0f));
        const int firstStep = opensByItself ? 4 : 6;
        const auto onLastStretch = [&](const e2e::Screenshot& s)
        {
            for (int step = firstStep; step <= 6; ++step)
            {
                const ScreenPoint at{leave.x + (arrive.x - leave.x) * step / 6,
                                     leave.y + (arrive.y - leave.y) * step / 6};
                if (e2e::ShowsFigureAt(s, at))
                {
                    return true;
                }
            }
            return false;
        };
        e2e::Screenshot arrived;
        const bool seen = e2e::WaitFor(
            [&]
            {
                arrived = Capture();
                return onLastStretch(arrived);
            },
            20s);
        arrived.WritePng(e2e::ShotPath(shot));
        EXPECT_TRUE(seen) << "the figure arrives at " << to << "; see " << e2e::ShotPath(shot);
        // The figure's ring and the icon's mount stand inside the screen, below its top band.
        const int half = static_cast<int>(map->MountHalf());
        EXPECT_GT(arrive.y - lift - half, 0) << to;
        EXPECT_LT(arrive.y + half, height) << to;
        EXPECT_GT(arrive.x - half, 0) << to;
        EXPECT_LT(arrive.x + half, width) << to;
        EXPECT_GE(Around(arrived, {arrive.x - half * 7 / 10, arrive.y}, half / 10, IsMountGreen), 6)
            << "the opened " << to << " shows its green ring; see " << e2e::ShotPath(shot);
    }

    // How many of a 5 x 5 grid of points round the point, `reach` pixels apart, pass the test.
    static int Around(const e2e::Screenshot& shot, ScreenPoint at, int reach,
                      bool (*looks)(const e2e::Screenshot::Pixel&))
    {
        int count = 0;
        for (int gy = -2; gy <= 2; ++gy)
        {
            for (int gx = -2; gx <= 2; ++gx)
            {
                count += looks(shot.At(std::clamp(at.x + gx * reach, 0, shot.width - 1),
                                       std::clamp(at.y + gy * reach, 0, shot.height - 1)));
            }
        }
        return count;
    }

    std::unique_ptr<e2e::RunFolders> folders;
    std::unique_ptr<e2e::FileReads> reads;
    std::unique_ptr<e2e::GameProcess> game;
    std::unique_ptr<e2e::InputDriver> input;
    std::unique_ptr<e2e::MapGeometry> map;
    int width = 0;
    int height = 0;
};

TEST_F(MapAfterLevelTest, WinningLevelOneWalksTheFigureOnAndOpensLevelTwoByItself)
{
    ASSERT_NO_FATAL_FAILURE(Start("map-after-level1", "1, 0, 0, 0, 0, 0", "level001.lvl"));
    e2e::ScrollToBound(*input, *map, true);
    reads->Clear();
    const ScreenPoint level1 = map->Icon(0, "level001", map->Lower);
    input->Click(level1.x, level1.y);
    ASSERT_TRUE(e2e::WaitFor([&] { return reads->Contains("game_scenes.ani"); }, 20s))
        << game->Output();
    ASSERT_TRUE(reads->Contains("level001.lvl")) << "the per-user level is the one played";
    reads->Clear();
    WinWithOneChain("map_scenes.ani");
    EXPECT_FALSE(reads->Contains("scene_levelend_activate_complete.ogg"))
        << "level 1 comes straight back to the map";

    // The figure: its golden ring above the icons on the way from level 1 to level 2, at the
    // scroll that centres it at level 1.
    const ScreenPoint from = map->Icon(0, "level001", 0.0f);
    const ScreenPoint to = map->Icon(0, "level002", 0.0f);
    const float scroll = std::max(map->Lower, height * 0.5f - static_cast<float>(from.y));
    const int lift = static_cast<int>(std::lround(150.0f * std::min(width, height) / 1600.0f));
    std::vector<e2e::Screenshot> walk;
    bool figureSeen = false;
    const bool started = e2e::WaitFor(
        [&]
        {
            walk.push_back(Capture());
            for (int step = 0; step <= 8 && !figureSeen; ++step)
            {
                const ScreenPoint at{
                    from.x + (to.x - from.x) * step / 8,
                    static_cast<int>(std::lround(from.y + (to.y - from.y) * step / 8.0f + scroll)) -
                        lift};
                figureSeen = Around(walk.back(), at, lift / 8, e2e::IsGold) >= 3;
            }
            return reads->Contains("level002.lvl");
        },
        20s);
    ASSERT_TRUE(started) << "the next level is prepared by itself" << game->Output();
    ASSERT_FALSE(walk.empty());
    walk.front().WritePng(e2e::ShotPath("e2e-map-walk-start.png"));
    walk[walk.size() / 2].WritePng(e2e::ShotPath("e2e-map-walk-middle.png"));
    EXPECT_TRUE(figureSeen) << "the figure shows on its way; see " << e2e::ShotPath("");
    EXPECT_TRUE(
        e2e::WaitFor([&] { return e2e::ShowsBoosterSelection(Capture(), width, height); }, 20s))
        << "level 2's booster selection";
    Capture().WritePng(e2e::ShotPath("e2e-map-walk-boosters.png"));
    // Level 1 is passed and level 2 open in the saved progress.
    EXPECT_NE(e2e::Descrambled(User("settings.txt")).find("ProgressMain={ 3, 1,"),
              std::string::npos)
        << e2e::Descrambled(User("settings.txt"));
}

TEST_F(MapAfterLevelTest, AfterLevelTwoTheFigureWalksToLevelThreeInView)
{
    ASSERT_NO_FATAL_FAILURE(Start("map-after-level2", "3, 1, 0, 0, 0, 0", "level002.lvl"));
    ASSERT_NO_FATAL_FAILURE(WinFromTheMapThroughTheLevelEnd("level002"));
    ExpectTheWalkInView("level002", "level003", "e2e-map-after-level2.png", true);
    // Level 2 is listed to open the next level by itself.
    EXPECT_TRUE(
        e2e::WaitFor([&] { return e2e::ShowsBoosterSelection(Capture(), width, height); }, 20s))
        << "level 3's booster selection";
}

TEST_F(MapAfterLevelTest, AfterLevelThreeTheFigureWalksToTheOpenedLevelFourInView)
{
    ASSERT_NO_FATAL_FAILURE(Start("map-after-level3", "3, 3, 1, 0, 0, 0", "level003.lvl"));
    ASSERT_NO_FATAL_FAILURE(WinFromTheMapThroughTheLevelEnd("level003"));
    ExpectTheWalkInView("level003", "level004", "e2e-map-after-level3.png");
    e2e::WaitSettled(10s);
    Capture().WritePng(e2e::ShotPath("e2e-map-after-level3-settled.png"));
    EXPECT_NE(e2e::Descrambled(User("settings.txt")).find("ProgressMain={ 3, 3, 3, 1,"),
              std::string::npos)
        << e2e::Descrambled(User("settings.txt"));
}

TEST_F(MapAfterLevelTest, WinningLevelFivePlaysTheMillWithItsZoom)
{
    ASSERT_NO_FATAL_FAILURE(Start("map-after-level5", "3, 3, 3, 3, 1, 0", "level005.lvl"));
    // The map opens with the player's figure, and so level 5, in the middle of the screen.
    const float before = EnterScroll("level005");
    // Touches wait while the map's first decorations play.
    e2e::WaitSettled(10s);
    const e2e::Screenshot unpassed = Capture();
    unpassed.WritePng(e2e::ShotPath("e2e-map-mill-before.png"));
    const ScreenPoint millBefore = map->Icon(1, "mill_zoom", before);
    EXPECT_LT(Around(unpassed, millBefore, 12, IsMillColour), 3) << "no mill before the pass";
    ASSERT_NO_FATAL_FAILURE(WinFromTheMapThroughTheLevelEnd("level005"));
    EXPECT_TRUE(e2e::WaitFor([&] { return reads->Contains("map_mill_activate.ogg"); }, 20s))
        << "the mill's voice as it rises";

    // The map centres level 5; the camera moves the mill's zoom point to the screen's middle,
    // stays, and comes back.
    const ScreenPoint mill = map->Icon(1, "mill_zoom", EnterScroll("level005"));
    const ScreenPoint centre{width / 2, height / 2};
    e2e::Screenshot zoomed;
    ASSERT_TRUE(e2e::WaitFor(
        [&]
        {
            zoomed = Capture();
            return Around(zoomed, centre, 12, IsMillColour) >= 5;
        },
        15s))
        << "zoomed onto the mill";
    zoomed.WritePng(e2e::ShotPath("e2e-map-mill-zoom.png"));
    e2e::Screenshot after;
    ASSERT_TRUE(e2e::WaitFor(
        [&]
        {
            after = Capture();
            return Around(after, mill, 12, IsMillColour) >= 5 &&
                   Around(after, centre, 12, IsMillColour) < 3;
        },
        15s))
        << "back from the zoom, the mill stands by level 5";
    e2e::WaitSettled(10s);
    Capture().WritePng(e2e::ShotPath("e2e-map-mill.png"));
    EXPECT_TRUE(game->Running()) << game->Output();
}

} // namespace
