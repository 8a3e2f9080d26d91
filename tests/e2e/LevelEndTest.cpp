// The level end in the real program under Xvfb, with a seeded profile and a per-user fixture
// level 2 whose board is all one colour and which has one move, so a scripted drag across the
// board plays the whole level. Won (two stars): the level end shows with its next button, its
// activation sound and then the two star sounds are read in order, next leads to the map, and
// "settings.txt" and "scores.txt" hold the result. Lost: the large retry shows and starts the level
// again through its booster selection. Control positions are worked out from the shipped layout
// files, the way the level end lays them out.

#include "e2e/support/DialogScreen.h"
#include "e2e/support/FileReads.h"
#include "e2e/support/GameProcess.h"
#include "e2e/support/InputDriver.h"
#include "e2e/support/MapScreen.h"
#include "e2e/support/Screen.h"

#include "Engine/Files/Scrambler.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <memory>
#include <string>

namespace
{
using namespace std::chrono_literals;
namespace fs = std::filesystem;
using e2e::Capture;
using e2e::ScreenPoint;

// Every cell holds a chip of colour 1 and the level has one move, so any chain ends it.
std::string FixtureLevel(int complete, int silver, int gold)
{
    std::string text = "<Level>\n{\n   Subset={ 1, 2, 3, 4 }\n   Mode=0\n   FullMoves=1\n"
                       "   CompleteScore=" +
                       std::to_string(complete) + "\n   SilverScore=" + std::to_string(silver) +
                       "\n   GoldScore=" + std::to_string(gold) +
                       "\n   ShuffleColors=0\n   BonusesOnFieldEnabled=0\n   Field={\n";
    for (int row = 0; row < 7; ++row)
    {
        text += "      1 1 1 1 1 1 1\n";
    }
    return text + "   }\n}\n";
}

class LevelEndTest : public testing::Test
{
protected:
    void Start(const std::string& name, const std::string& level)
    {
        folders = std::make_unique<e2e::RunFolders>(name);
        fs::copy(fs::path(QS_BUILD_DIR) / "data", folders->data, fs::copy_options::recursive);
        fs::create_directories(folders->UserFolder());
        std::string bytes = e2e::SeededSettings("3, 1, 0, 0, 0, 0", "0", "20, 0, 5, 0, 0, 0, 0");
        Engine::ScrambleBytes(bytes);
        std::ofstream(User("settings.txt"), std::ios::binary) << bytes;
        std::string fixture = level;
        Engine::ScrambleBytes(fixture);
        std::ofstream(User("level002.lvl"), std::ios::binary) << fixture;
        reads = std::make_unique<e2e::FileReads>(std::vector<fs::path>{
            folders->data, folders->data / "layouts", folders->data / "animations",
            folders->data / "sounds", folders->UserFolder()});
        game = std::make_unique<e2e::GameProcess>(*folders);
        ASSERT_TRUE(e2e::WaitFor([&] { return reads->Contains("map_scenes.ani"); }, 60s))
            << game->Output();
        ASSERT_TRUE(e2e::WaitFor([] { return e2e::ShowsMeadow(Capture()); }, 20s));
        input = std::make_unique<e2e::InputDriver>();
        ASSERT_TRUE(input->Ready());
        width = input->Width();
        height = input->Height();
    }

    void TearDown() override
    {
        if (game != nullptr)
        {
            EXPECT_EQ(game->Stop(SIGTERM, 10s), 0) << game->Output();
        }
    }

    fs::path User(const std::string& name) const { return folders->UserFolder() / name; }

    // Level 2 from the map, then drags across the board's middle row until the level end shows
    // (the board takes no chain while the level shows its goal).
    void PlayLevelTwo(const std::string& shown)
    {
        const e2e::MapGeometry map(static_cast<float>(width), static_cast<float>(height));
        e2e::ScrollToBound(*input, map, true);
        reads->Clear();
        const ScreenPoint icon = map.Icon(0, "level002", map.Lower);
        input->Click(icon.x, icon.y);
        ASSERT_TRUE(e2e::PlayFromBoosterSelection(*input)) << game->Output();
        ASSERT_TRUE(e2e::WaitFor([&] { return reads->Contains("game_scenes.ani"); }, 20s))
            << game->Output();
        ASSERT_TRUE(reads->Contains("level002.lvl")) << "the per-user level is the one played";
        const bool ended = e2e::WaitFor(
            [&]
            {
                input->Drag(width * 35 / 100, height / 2, width * 65 / 100, height / 2, 20);
                return e2e::WaitFor([&] { return Shows(shown); }, 1500ms);
            },
            40s);
        ASSERT_TRUE(ended) << "the level end with " << shown << game->Output();
    }

    static void Settle() { e2e::WaitSettled(10s); }

    ScreenPoint Point(const std::string& control, float nudgeX = 0.0f, float nudgeY = 0.0f) const
    {
        return e2e::ScenePoint({"common2.desc", "sb_le.desc", "levelend.desc"}, control, width,
                               height, nudgeX, nudgeY);
    }

    // How many of a 5 x 5 grid of points over the control pass the test.
    int Matching(const e2e::Screenshot& picture, const std::string& control,
                 bool (*looks)(const e2e::Screenshot::Pixel&)) const
    {
        int count = 0;
        for (int gy = -2; gy <= 2; ++gy)
        {
            for (int gx = -2; gx <= 2; ++gx)
            {
                const ScreenPoint at = Point(control, gx * 0.18f, gy * 0.18f);
                count += looks(picture.At(at.x, at.y));
            }
        }
        return count;
    }

    // The level end's banner and panel with the green button named.
    bool Shows(const std::string& button)
    {
        shot = Capture();
        return Matching(shot, "cmn_mount_ribbon", e2e::IsRibbonRed) >= 6 &&
               Matching(shot, button, e2e::IsGreen) >= 8;
    }

    std::unique_ptr<e2e::RunFolders> folders;
    std::unique_ptr<e2e::FileReads> reads;
    std::unique_ptr<e2e::GameProcess> game;
    std::unique_ptr<e2e::InputDriver> input;
    e2e::Screenshot shot;
    int width = 0;
    int height = 0;
};

TEST_F(LevelEndTest, AWonLevelShowsItsStarsAndNextLeadsToTheMapWithTheResultSaved)
{
    Start("levelend-won", FixtureLevel(10, 20, 1000000));
    PlayLevelTwo("rect_button_next");
    ASSERT_TRUE(
        e2e::WaitFor([&] { return reads->Contains("scene_levelend_activate_star2.ogg"); }, 10s));
    Settle();
    Capture().WritePng(fs::path(QS_BUILD_DIR) / "e2e-levelend-won.png");

    EXPECT_TRUE(reads->Contains("scene_levelend_activate_complete.ogg"));
    EXPECT_FALSE(reads->Contains("scene_levelend_activate_failed.ogg"));
    EXPECT_TRUE(reads->ReadBefore("scene_levelend_activate_complete.ogg",
                                  "scene_levelend_activate_star1.ogg"));
    EXPECT_TRUE(reads->ReadBefore("scene_levelend_activate_star1.ogg",
                                  "scene_levelend_activate_star2.ogg"));
    EXPECT_FALSE(reads->Contains("scene_levelend_activate_star3.ogg")) << "two stars earned";
    // The middle of each star: gold for the two earned, the empty bed for the third.
    const e2e::Screenshot stars = Capture();
    const auto goldAround = [&](const std::string& star)
    {
        int gold = 0;
        for (int gy = -1; gy <= 1; ++gy)
        {
            for (int gx = -1; gx <= 1; ++gx)
            {
                const ScreenPoint at = Point(star, gx * 0.1f, gy * 0.1f);
                gold += e2e::IsGold(stars.At(at.x, at.y));
            }
        }
        return gold;
    };
    EXPECT_GE(goldAround("sble_star1"), 6);
    EXPECT_GE(goldAround("sble_star2"), 6);
    EXPECT_LE(goldAround("sble_star3"), 1);

    // The game scene saved the result before the level end showed.
    EXPECT_NE(e2e::Descrambled(User("scores.txt")).find("level002.lvl"), std::string::npos);
    // A level's progress is its stars + 1; the level after it opens.
    EXPECT_NE(e2e::Descrambled(User("settings.txt")).find("ProgressMain={ 3, 3, 1,"),
              std::string::npos)
        << e2e::Descrambled(User("settings.txt"));

    reads->Clear();
    const ScreenPoint next = Point("rect_button_next");
    input->Click(next.x, next.y);
    ASSERT_TRUE(e2e::WaitFor([&] { return reads->Contains("map_scenes.ani"); }, 20s))
        << game->Output();
    EXPECT_TRUE(e2e::WaitFor([] { return e2e::ShowsMeadow(Capture()); }, 10s));
    EXPECT_TRUE(game->Running());
}

TEST_F(LevelEndTest, ALostLevelOffersRetryWhichStartsTheLevelAgain)
{
    Start("levelend-lost", FixtureLevel(1000000, 2000000, 3000000));
    PlayLevelTwo("rect_button_retry2");
    Settle();
    Capture().WritePng(fs::path(QS_BUILD_DIR) / "e2e-levelend-lost.png");

    EXPECT_TRUE(reads->Contains("scene_levelend_activate_failed.ogg"));
    EXPECT_FALSE(reads->Contains("scene_levelend_activate_star1.ogg")) << "no star for a loss";
    // The right end of next lies beyond the large retry, which takes its place.
    const ScreenPoint nextEnd = Point("rect_button_next", 0.42f, 0.0f);
    EXPECT_FALSE(e2e::IsGreen(Capture().At(nextEnd.x, nextEnd.y))) << "no next after a loss";

    reads->Clear();
    const ScreenPoint retry = Point("rect_button_retry2");
    input->Click(retry.x, retry.y);
    // The same level's booster selection, then the level.
    ASSERT_TRUE(e2e::PlayFromBoosterSelection(*input)) << game->Output();
    ASSERT_TRUE(e2e::WaitFor([&] { return reads->Contains("game_scenes.ani"); }, 20s))
        << game->Output();
    EXPECT_TRUE(reads->Contains("level002.lvl")) << "the same level is loaded again";
    EXPECT_FALSE(reads->Contains("map_scenes.ani"));
    EXPECT_TRUE(game->Running());
}

} // namespace
