// Level 5 in the real program under Xvfb, from a seeded save with the alchemy level passed: the
// map opens on its icon, the booster selection's play starts it, and the level's goal panel
// shows a picture for each of its goals (a picture the game cannot find is drawn as a plain white
// square); the goal's pictures then fly to the HUD, kept as a screenshot. The level's tutorial
// then says a word on diamonds and, once touched, grants the first ones: no counter opens, the
// diamonds fly to the diamond of the moves panel and reach the saved purse as they land. Screen
// points are worked out from the screen size and the shipped layouts.

#include "e2e/support/BoardScreen.h"
#include "e2e/support/DialogScreen.h"
#include "e2e/support/FileReads.h"
#include "e2e/support/GameProcess.h"
#include "e2e/support/InputDriver.h"
#include "e2e/support/MapScreen.h"
#include "e2e/support/Screen.h"
#include "e2e/support/ShotFolder.h"

#include "Engine/Core/StringUtils.h"
#include "Engine/Files/Scrambler.h"
#include "Engine/Files/TextCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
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
using e2e::Screenshot;

// Paper white: what a missing picture is drawn with. The HUD's cream panels and the pictures'
// highlights stay below it in at least one channel.
bool IsPaperWhite(const Screenshot::Pixel& p)
{
    return p.r >= 250 && p.g >= 250 && p.b >= 250;
}

// The diamonds purse of a settings text; -1 without one.
int Diamonds(const std::string& settings)
{
    return e2e::FirstOfList(settings, "Money={");
}

class LevelFiveTest : public testing::Test
{
protected:
    void SetUp() override
    {
        folders = std::make_unique<e2e::RunFolders>("level-five");
        fs::copy(fs::path(QS_BUILD_DIR) / "data", folders->data, fs::copy_options::recursive);
        fs::create_directories(folders->UserFolder());
        // Levels 1 to 4 and the alchemy level passed, level 5 open; the player stands at it.
        e2e::SeedPlayer(*folders,
                        e2e::SeededSettings("4, 3, 2, 2, 1, 0", "2", "20, 0, 5, 0, 0, 0, 0"),
                        "level005.lvl");
        reads = std::make_unique<e2e::FileReads>(std::vector<fs::path>{
            folders->data, folders->data / "layouts", folders->data / "animations",
            folders->data / "levels", folders->UserFolder()});
        game = std::make_unique<e2e::GameProcess>(*folders);
    }

    void TearDown() override
    {
        if (game != nullptr)
        {
            EXPECT_EQ(game->Stop(SIGTERM, 10s), 0) << game->Output();
        }
    }

    fs::path User(const std::string& name) const { return folders->UserFolder() / name; }

    // Waits until the screen's left column, `width` pixels wide, has stood still for half a
    // second of wall time.
    static bool ColumnStill(int width, std::chrono::milliseconds timeout)
    {
        const auto changed = [width](const Screenshot& a, const Screenshot& b)
        {
            int count = 0;
            for (int y = 0; y < a.height; y += 8)
            {
                for (int x = 0; x < width; x += 8)
                {
                    count += e2e::Distance(a.At(x, y), b.At(x, y)) > 30 ? 1 : 0;
                }
            }
            return count;
        };
        Screenshot still = Capture();
        auto since = std::chrono::steady_clock::now();
        return e2e::WaitFor(
            [&]
            {
                Screenshot now = Capture();
                if (changed(still, now) > 4)
                {
                    still = std::move(now);
                    since = std::chrono::steady_clock::now();
                    return false;
                }
                return std::chrono::steady_clock::now() - since >= 500ms;
            },
            timeout);
    }

    std::unique_ptr<e2e::RunFolders> folders;
    std::unique_ptr<e2e::FileReads> reads;
    std::unique_ptr<e2e::GameProcess> game;
};

TEST_F(LevelFiveTest, TheGoalPanelShowsEveryGoalsPictureAndTheTutorialGrantsDiamonds)
{
    ASSERT_TRUE(e2e::WaitFor([&] { return reads->Contains("map_scenes.ani"); }, 60s))
        << game->Output();
    e2e::InputDriver input;
    ASSERT_TRUE(input.Ready());
    const int width = input.Width();
    const int height = input.Height();
    ASSERT_GT(width, height) << "the HUD's goal column is worked out for a landscape screen";

    // The map opens with the player's figure, and so level 5, in the middle of the screen.
    const e2e::MapGeometry map(static_cast<float>(width), static_cast<float>(height));
    const float y = static_cast<float>(map.Icon(0, "level005", 0.0f).y);
    const float scroll = std::min(map.Upper, std::max(map.Lower, height * 0.5f - y));
    const ScreenPoint icon = map.Icon(0, "level005", scroll);
    e2e::WaitSettled(10s);
    reads->Clear();
    input.Click(icon.x, icon.y);
    ASSERT_TRUE(e2e::PlayFromBoosterSelection(input)) << game->Output();
    ASSERT_TRUE(e2e::WaitFor([&] { return reads->Contains("game_scenes.ani"); }, 20s))
        << game->Output();
    ASSERT_TRUE(reads->Contains("level005.lvl"));

    // The level's goal: a panel in the middle with a picture and a count for each goal, shown
    // over the dimmed board before the pictures fly to the HUD's goal column. Its row of counts,
    // under the pictures, is cream while it shows.
    const float gui = static_cast<float>(std::min(width, height)) / 1536.0f;
    const auto at = [&](float x, float y)
    {
        return ScreenPoint{static_cast<int>(std::lround(width * 0.5f + x * gui)),
                           static_cast<int>(std::lround(height * 0.5f + y * gui))};
    };
    const auto panelShown = [&](const Screenshot& shot)
    {
        int cream = 0;
        for (int i = -6; i <= 6; ++i)
        {
            const ScreenPoint p = at(45.0f * static_cast<float>(i), 50.0f);
            cream += e2e::IsCream(shot.At(p.x, p.y)) ? 1 : 0;
        }
        return cream >= 10;
    };
    const auto whitePoints = [&](const Screenshot& shot)
    {
        const ScreenPoint from = at(-420.0f, -250.0f);
        const ScreenPoint to = at(420.0f, 40.0f);
        int count = 0;
        for (int py = from.y; py < to.y; py += 2)
        {
            for (int px = from.x; px < to.x; px += 2)
            {
                count += IsPaperWhite(shot.At(px, py)) ? 1 : 0;
            }
        }
        return count;
    };
    Screenshot goal;
    int mostWhite = -1;
    bool seen = false;
    ASSERT_TRUE(e2e::WaitFor(
        [&]
        {
            Screenshot now = Capture();
            if (!panelShown(now))
            {
                return seen;
            }
            seen = true;
            const int white = whitePoints(now);
            if (white > mostWhite)
            {
                mostWhite = white;
                goal = std::move(now);
            }
            return false;
        },
        60s))
        << "the level's goal panel" << game->Output();
    goal.WritePng(e2e::ShotPath("e2e-level5-goal.png"));
    // Sampled every second pixel both ways; a blank picture fills most of its mount.
    const int mount = static_cast<int>(170.0f * gui / 2.0f);
    EXPECT_LT(mostWhite, mount * mount / 8)
        << "a goal of level 5 shows a blank picture; see " << e2e::ShotPath("e2e-level5-goal.png");

    // The pictures fly to the HUD's goal column at the screen's left, and the tutorial's word on
    // diamonds follows.
    const int before = Diamonds(e2e::Descrambled(User("settings.txt")));
    ASSERT_EQ(before, 20);
    const e2e::BoardGeometry board(static_cast<float>(width), static_cast<float>(height));
    ASSERT_TRUE(e2e::WaitFor([&] { return e2e::ShowsBubble(Capture(), board); }, 60s))
        << "the tutorial's word after the goal" << game->Output();
    const int column = static_cast<int>(std::lround(300.0f * gui));
    ASSERT_TRUE(ColumnStill(column, 20s)) << "the goal's pictures have landed";
    Capture().WritePng(e2e::ShotPath("e2e-level5-hud.png"));

    // A touch closes the word on diamonds; the gift opens no counter: its diamonds fly to the
    // diamond the moves panel carries, where the layout puts the scene's own target, and each
    // lands in the purse.
    // The counter's box, right of the number: light grey, however the tutorial dims it, over the
    // level's reddish backdrop.
    const float right = static_cast<float>(width);
    const auto counterShown = [&](const Screenshot& shot)
    {
        int box = 0;
        for (const float x : {-100.0f, -80.0f})
        {
            for (const float y : {45.0f, 70.0f, 95.0f})
            {
                const Screenshot::Pixel p = shot.At(static_cast<int>(std::lround(right + x * gui)),
                                                    static_cast<int>(std::lround(y * gui)));
                const bool grey = std::abs(p.r - p.g) < 20 && std::abs(p.g - p.b) < 20;
                box += grey && p.r > 120 ? 1 : 0;
            }
        }
        return box >= 5;
    };
    // The target as the layout, written for a 2048 x 1536 screen, places it from the left edge's
    // middle.
    const e2e::Box target = e2e::LayoutRects("gamescene_h.desc").at("rect_diamond_to_interface");
    const int targetX = static_cast<int>(std::lround(target.CentreX() * gui));
    const int targetY =
        static_cast<int>(std::lround(height / 2.0f + (target.CentreY() - 768.0f) * gui));
    const Screenshot::Pixel diamond = Capture().At(targetX, targetY);
    EXPECT_GT(diamond.b, diamond.r + 40) << "the moves panel's diamond under the gift's target";
    ASSERT_FALSE(counterShown(Capture())) << "a level shows no counter of its own";
    bool counterOpened = false;
    bool landing = false;
    int saved = before;
    const bool granted = e2e::WaitFor(
        [&]
        {
            if (saved == before)
            {
                input.Click(width / 2, height / 2);
            }
            return e2e::WaitFor(
                [&]
                {
                    // Read before the picture, which then shows at least what was saved.
                    const int now = Diamonds(e2e::Descrambled(User("settings.txt")));
                    const Screenshot shot = Capture();
                    counterOpened = counterOpened || counterShown(shot);
                    if (now > saved && !landing)
                    {
                        landing = true;
                        shot.WritePng(e2e::ShotPath("e2e-level5-gift-landing.png"));
                    }
                    saved = std::max(saved, now);
                    return now == before + 30;
                },
                3s);
        },
        30s);
    Capture().WritePng(e2e::ShotPath("e2e-level5-diamonds.png"));
    EXPECT_TRUE(granted) << e2e::Descrambled(User("settings.txt"));
    EXPECT_FALSE(counterOpened) << "no counter opens for the gift; see "
                                << e2e::ShotPath("e2e-level5-gift-landing.png");
    EXPECT_TRUE(game->Running()) << game->Output();
}

} // namespace
