// Points of a newcomer's road in the real program under Xvfb, from seeded saves: level 6's
// booster column and booster selection (levels 1 to 5 and the first alchemy level passed), and
// the end of a level 1 won with nearly all its moves left, run once as it comes and once with the
// player tapping the board through it. Screen points come from the shipped layout files, the way
// the game lays them out; each point keeps its screenshots.

#include "e2e/support/DialogScreen.h"
#include "e2e/support/FileReads.h"
#include "e2e/support/GameProcess.h"
#include "e2e/support/InputDriver.h"
#include "e2e/support/MapScreen.h"
#include "e2e/support/Screen.h"
#include "e2e/support/SeededRun.h"
#include "e2e/support/ShotFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace std::chrono_literals;
namespace fs = std::filesystem;
using e2e::Capture;
using e2e::ScreenPoint;
using Clock = std::chrono::steady_clock;

bool IsGrey(const e2e::Screenshot::Pixel& p)
{
    const int high = std::max({p.r, p.g, p.b});
    const int low = std::min({p.r, p.g, p.b});
    return high - low < 30 && high > 60;
}

// The brown outline of the goal counters' text, on the grey HUD or the cream start panel.
bool IsCounterOutline(const e2e::Screenshot::Pixel& p)
{
    return p.r > p.g + 50 && p.r > p.b + 80 && p.g < 130;
}

// The brown of the measure under a chain task's picture.
bool IsMeasureBrown(const e2e::Screenshot::Pixel& p)
{
    return p.r > 90 && p.r < 160 && p.g > 45 && p.g < 105 && p.b > 15 && p.b < 75 && p.r > p.g + 30;
}

// The width of the goal counter's text drawn over a box: from the first to the last column that
// holds its outline; 0 without one.
int TextSpan(const e2e::Screenshot& shot, const e2e::Box& box)
{
    int first = -1;
    int last = -1;
    for (int x = static_cast<int>(box.x0); x <= static_cast<int>(box.x1); ++x)
    {
        for (int y = static_cast<int>(box.y0); y <= static_cast<int>(box.y1); ++y)
        {
            if (IsCounterOutline(shot.At(x, y)))
            {
                first = first < 0 ? x : first;
                last = x;
                break;
            }
        }
    }
    return first < 0 ? 0 : last - first + 1;
}

class NewcomerRoadTest : public testing::Test
{
protected:
    // The player stands at the level; a per-user level file, when given, replaces the shipped
    // one.
    void Start(const std::string& name, const std::string& progress, const std::string& alchemy,
               const std::string& level, std::string fixture = "")
    {
        folders =
            e2e::SeededFolders(name, e2e::SeededSettings(progress, alchemy, "20, 0, 5, 0, 0, 0, 0"),
                               level, std::move(fixture));
        reads = e2e::WatchReads(*folders);
        game = std::make_unique<e2e::GameProcess>(*folders);
        ASSERT_TRUE(e2e::WaitFor([&] { return reads->Contains("map_scenes.ani"); }, 60s))
            << game->Output();
        ASSERT_TRUE(e2e::WaitFor([] { return e2e::ShowsMeadow(Capture()); }, 30s))
            << "the map shows" << game->Output();
        input = std::make_unique<e2e::InputDriver>();
        ASSERT_TRUE(input->Ready());
        width = input->Width();
        height = input->Height();
    }

    void TearDown() override { Stop(); }

    void Stop()
    {
        if (game != nullptr)
        {
            EXPECT_EQ(game->Stop(SIGTERM, 10s), 0) << game->Output();
            game.reset();
        }
    }

    fs::path User(const std::string& name) const { return folders->UserFolder() / name; }

    // The level's icon where the map opens, centred on the player's figure there.
    ScreenPoint Icon(const std::string& level) const
    {
        const e2e::MapGeometry map(static_cast<float>(width), static_cast<float>(height));
        const float y = static_cast<float>(map.Icon(0, level, 0.0f).y);
        const float scroll = std::min(map.Upper, std::max(map.Lower, height * 0.5f - y));
        return map.Icon(0, level, scroll);
    }

    // A control of a level's layout on this landscape screen, in pixels: the layouts are written
    // for a 2048 x 1536 screen, and the skeleton places the control as far from the anchor as it
    // lies there from the reference point.
    e2e::Box ScreenBox(const std::string& file, const std::string& control, float anchorX,
                       float anchorY, float referenceX, float referenceY) const
    {
        const e2e::Box box = e2e::LayoutRects(file).at(control);
        const float gui = static_cast<float>(std::min(width, height)) / 1536.0f;
        return {anchorX + (box.x0 - referenceX) * gui, anchorY + (box.y0 - referenceY) * gui,
                anchorX + (box.x1 - referenceX) * gui, anchorY + (box.y1 - referenceY) * gui};
    }

    // A control of the game scene's bottom mount on this landscape screen, at the right edge's
    // middle as on the 2048 x 1536 screen of the layout, moved by shares of its size.
    ScreenPoint HudPoint(const std::string& control, float nudgeX, float nudgeY) const
    {
        const e2e::Box box = ScreenBox("gamescene_h.desc", control, static_cast<float>(width),
                                       height / 2.0f, 2048.0f, 768.0f);
        const float x = box.CentreX() + nudgeX * (box.x1 - box.x0);
        const float y = box.CentreY() + nudgeY * box.Height();
        return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
    }

    // Level 1 won with one chain across the middle row; the seconds from the chain to the map,
    // tapping the board's corner every quarter second meanwhile when asked.
    double WinLevelOneEarly(bool tapping, const std::string& shot)
    {
        const ScreenPoint icon = Icon("level001");
        e2e::WaitSettled(10s);
        reads->Clear();
        input->Click(icon.x, icon.y);
        EXPECT_TRUE(e2e::WaitFor([&] { return reads->Contains("game_scenes.ani"); }, 20s))
            << game->Output();
        // The level's first counted move writes the settings (it takes the level's life): the
        // chain was taken. The board takes none while the level shows its goal, and a press
        // after the chain would already speed the end up, so the next drag waits for the write.
        e2e::WaitSettled(10s);
        const auto before = e2e::Written(User("settings.txt"));
        Clock::time_point chain;
        const bool won = e2e::WaitFor(
            [&]
            {
                chain = Clock::now();
                input->Drag(width * 35 / 100, height / 2, width * 65 / 100, height / 2, 20);
                return e2e::WaitFor([&] { return e2e::Written(User("settings.txt")) != before; },
                                    5s);
            },
            40s);
        EXPECT_TRUE(won) << "the chain is taken" << game->Output();
        bool shotTaken = false;
        const bool back = e2e::WaitFor(
            [&]
            {
                if (!shotTaken && Clock::now() - chain > 3s)
                {
                    Capture().WritePng(e2e::ShotPath(shot));
                    shotTaken = true;
                }
                if (tapping)
                {
                    input->Click(width * 30 / 100, height * 80 / 100);
                }
                return e2e::WaitFor([&] { return reads->Contains("map_scenes.ani"); }, 250ms);
            },
            120s);
        EXPECT_TRUE(back) << "the map after the level" << game->Output();
        return std::chrono::duration<double>(Clock::now() - chain).count();
    }

    std::unique_ptr<e2e::RunFolders> folders;
    std::unique_ptr<e2e::FileReads> reads;
    std::unique_ptr<e2e::GameProcess> game;
    std::unique_ptr<e2e::InputDriver> input;
    int width = 0;
    int height = 0;
};

// Level 6 with levels 1 to 5 passed: its booster selection's "Free booster" answers with the
// no-network message (start boosters are unlocked from level 5; there is no video provider), and
// in the level the three empty boosters whose refills run show grey under their refill's part,
// while the colour bomb, unlocked here but refilled only once level 6 is passed, wears its own
// picture, as every action button does, with no time on it.
TEST_F(NewcomerRoadTest, LevelSixsBoostersShowWhatTheyCanDo)
{
    ASSERT_NO_FATAL_FAILURE(Start("road-level6", "3, 3, 3, 3, 3, 1", "3", "level006.lvl"));
    ASSERT_GT(width, height) << "the HUD points are worked out for a landscape screen";
    e2e::WaitSettled(10s);
    Capture().WritePng(e2e::ShotPath("road-level6-map.png"));
    const ScreenPoint icon = Icon("level006");
    input->Click(icon.x, icon.y);
    ASSERT_TRUE(
        e2e::WaitFor([&] { return e2e::ShowsBoosterSelection(Capture(), width, height); }, 20s))
        << game->Output();
    e2e::WaitSettled(10s);
    Capture().WritePng(e2e::ShotPath("road-level6-boosters.png"));
    const ScreenPoint video = e2e::BoosterSelectionPoint("rect_button_video", width, height);
    game->ExpectMessageBoxes();
    input->Click(video.x, video.y);
    ASSERT_TRUE(e2e::WaitFor([] { return e2e::GameProcess::ShowsMessageBox(); }, 10s))
        << "\"Free booster\" says there is no network" << game->Output();
    EXPECT_EQ(e2e::GameProcess::MessageBoxTitle(), "No connection");
    Capture().WritePng(e2e::ShotPath("road-level6-free-booster.png"));
    ASSERT_TRUE(e2e::GameProcess::AnswerMessageBox());
    ASSERT_TRUE(e2e::WaitFor([] { return !e2e::GameProcess::ShowsMessageBox(); }, 10s));

    reads->Clear();
    ASSERT_TRUE(e2e::PlayFromBoosterSelection(*input)) << game->Output();
    ASSERT_TRUE(e2e::WaitFor([&] { return reads->Contains("game_scenes.ani"); }, 20s))
        << game->Output();
    // The level has come once its HUD shows: the pause button's blue on the bottom mount.
    const ScreenPoint pause = HudPoint("pause", 0.0f, 0.0f);
    ASSERT_TRUE(e2e::WaitFor([&] { return e2e::IsBlue(Capture().At(pause.x, pause.y)); }, 30s))
        << game->Output();
    e2e::WaitSettled(15s);
    const e2e::Screenshot level = Capture();
    level.WritePng(e2e::ShotPath("road-level6-column.png"));
    // Actions 3 to 6 are unlocked and take the slots 4 to 7; left of each picture's middle lies
    // its disc, grey under a refill's part, which starts at the top, in the booster's colour for
    // the bomb in slot 7.
    for (int slot = 4; slot <= 7; ++slot)
    {
        const ScreenPoint disc = HudPoint("rect_ingame" + std::to_string(slot), -0.32f, 0.0f);
        const e2e::Screenshot::Pixel p = level.At(disc.x, disc.y);
        EXPECT_EQ(IsGrey(p), slot != 7)
            << "slot " << slot << " at " << disc.x << ", " << disc.y << ": " << p.r << " " << p.g
            << " " << p.b << "; see " << e2e::ShotPath("road-level6-column.png");
    }
}

// Level 6 asks for one chain of five or more chips of each of its colours. Its goal panel shows
// the bare count under each goal's picture, and the picture says what the count is: a chain of
// chips over a measure from its first chip to its last, a length and not a number of chains to
// make (the header says "One chain of each colour, as long as its number!"). The HUD's goal
// column, where the pictures land, shows the same beside each goal.
TEST_F(NewcomerRoadTest, LevelSixsGoalsShowTheirCountsUnderAChainWithItsMeasure)
{
    ASSERT_NO_FATAL_FAILURE(Start("road-level6-goals", "3, 3, 3, 3, 3, 1", "3", "level006.lvl"));
    ASSERT_GT(width, height) << "the HUD points are worked out for a landscape screen";
    e2e::WaitSettled(10s);
    const ScreenPoint icon = Icon("level006");
    reads->Clear();
    input->Click(icon.x, icon.y);
    ASSERT_TRUE(e2e::PlayFromBoosterSelection(*input)) << game->Output();
    ASSERT_TRUE(e2e::WaitFor([&] { return reads->Contains("game_scenes.ani"); }, 20s))
        << game->Output();

    // The start panel shows two of the four goals, centred: on the second and third of its four
    // slots, each count in the counter's row under its picture.
    const float cx = width / 2.0f;
    const float cy = height / 2.0f;
    const e2e::Box row = ScreenBox("levelgoal.desc", "rect_ls_goal_num", cx, cy, 1024.0f, 768.0f);
    const e2e::Box mount1 =
        ScreenBox("levelgoal.desc", "rect_ls_goal_mount1", cx, cy, 1024.0f, 768.0f);
    std::vector<e2e::Box> startCounters;
    std::vector<e2e::Box> startMounts;
    for (const int slot : {2, 3})
    {
        const e2e::Box mount = ScreenBox(
            "levelgoal.desc", "rect_ls_goal_mount" + std::to_string(slot), cx, cy, 1024.0f, 768.0f);
        const float shift = mount.CentreX() - mount1.CentreX();
        startCounters.push_back({row.x0 + shift, row.y0, row.x1 + shift, row.y1});
        startMounts.push_back(mount);
    }
    // Both goal pictures still stand on their slots: once they fly to the HUD they cross the
    // counters' row, and their chips would count as text.
    const auto picturesHome = [&](const e2e::Screenshot& shot)
    {
        for (const e2e::Box& mount : startMounts)
        {
            int covered = 0;
            for (const float u : {0.35f, 0.5f, 0.65f})
            {
                for (const float v : {0.35f, 0.5f, 0.65f})
                {
                    const int x =
                        static_cast<int>(std::lround(mount.x0 + u * (mount.x1 - mount.x0)));
                    const int y = static_cast<int>(std::lround(mount.y0 + v * mount.Height()));
                    covered += e2e::IsCream(shot.At(x, y)) ? 0 : 1;
                }
            }
            if (covered < 3)
            {
                return false;
            }
        }
        return true;
    };
    const auto startSpans = [&](const e2e::Screenshot& shot)
    {
        std::vector<int> spans;
        for (const e2e::Box& box : startCounters)
        {
            spans.push_back(TextSpan(shot, box));
        }
        return spans;
    };
    // The panel is up while its cream shows in the counters' row beside the two goals, where
    // its outer slots stand empty (the falling chips of the board's intro cross the row before
    // it comes); it fades and moves in and out, so a frame counts once the one before it showed
    // the same spans (a moving panel can carry a goal's measure into the counters' row): of
    // those, the frame whose counts show widest while the pictures stand on their slots.
    const auto panelShown = [&](const e2e::Screenshot& shot)
    {
        const float gui = static_cast<float>(std::min(width, height)) / 1536.0f;
        int cream = 0;
        for (const float x : {-350.0f, -310.0f, -270.0f, -230.0f, 230.0f, 270.0f, 310.0f, 350.0f})
        {
            const e2e::Screenshot::Pixel p =
                shot.At(static_cast<int>(std::lround(cx + x * gui)),
                        static_cast<int>(std::lround(cy + 40.0f * gui)));
            cream += e2e::IsCream(p) ? 1 : 0;
        }
        return cream >= 7;
    };
    e2e::Screenshot intro;
    std::vector<int> widest{0, 0};
    std::vector<int> before;
    bool seen = false;
    const bool shown = e2e::WaitFor(
        [&]
        {
            e2e::Screenshot now = Capture();
            if (!panelShown(now))
            {
                return seen;
            }
            seen = true;
            if (!picturesHome(now))
            {
                before.clear();
                return false;
            }
            const std::vector<int> spans = startSpans(now);
            const bool settled = spans == before;
            before = spans;
            if (settled && spans[0] + spans[1] > widest[0] + widest[1])
            {
                widest = spans;
                intro = std::move(now);
            }
            return false;
        },
        60s);
    ASSERT_TRUE(shown) << "the level's goal panel" << game->Output();
    intro.WritePng(e2e::ShotPath("road-level6-goal.png"));
    // A bare "5" takes about a fifth of the counter's row.
    for (size_t k = 0; k < widest.size(); ++k)
    {
        EXPECT_GT(widest[k], 0) << "goal " << k << " shows its count";
        EXPECT_LT(widest[k], (row.x1 - row.x0) * 0.4f)
            << "goal " << k << " shows more than its count; see "
            << e2e::ShotPath("road-level6-goal.png");
    }

    // The pictures land in the HUD's goal column; the counts beside them say the same.
    const ScreenPoint pause = HudPoint("pause", 0.0f, 0.0f);
    ASSERT_TRUE(e2e::WaitFor([&] { return e2e::IsBlue(Capture().At(pause.x, pause.y)); }, 30s))
        << game->Output();
    std::vector<e2e::Box> hudCounters;
    for (const int slot : {1, 2})
    {
        hudCounters.push_back(ScreenBox("gamescene_h.desc", "rect_goal_num" + std::to_string(slot),
                                        0.0f, cy, 0.0f, 768.0f));
    }
    // The column shows the goals once their pictures have landed.
    EXPECT_TRUE(e2e::WaitFor([&] { return TextSpan(Capture(), hudCounters[1]) > 0; }, 30s))
        << game->Output();
    e2e::WaitSettled(15s);
    const e2e::Screenshot hud = Capture();
    hud.WritePng(e2e::ShotPath("road-level6-hud.png"));
    for (int slot = 1; slot <= 2; ++slot)
    {
        const e2e::Box& counter = hudCounters[static_cast<size_t>(slot - 1)];
        const int span = TextSpan(hud, counter);
        EXPECT_GT(span, 0) << "HUD goal " << slot << " shows its count";
        EXPECT_LT(span, (counter.x1 - counter.x0) * 0.4f)
            << "HUD goal " << slot << " shows more than its count; see "
            << e2e::ShotPath("road-level6-hud.png");
        // The measure runs along the picture's lowest fifth, nearly across it: brown in most
        // columns of its middle there.
        const e2e::Box icon = ScreenBox(
            "gamescene_h.desc", "rect_goal_mount" + std::to_string(slot), 0.0f, cy, 0.0f, 768.0f);
        int columns = 0;
        int measured = 0;
        for (float x = icon.x0 + 0.3f * (icon.x1 - icon.x0);
             x < icon.x0 + 0.7f * (icon.x1 - icon.x0); x += 1.0f)
        {
            ++columns;
            for (float y = icon.y0 + 0.72f * icon.Height(); y < icon.y0 + 0.92f * icon.Height();
                 y += 1.0f)
            {
                if (IsMeasureBrown(hud.At(static_cast<int>(x), static_cast<int>(y))))
                {
                    ++measured;
                    break;
                }
            }
        }
        EXPECT_GT(measured * 10, columns * 8)
            << "HUD goal " << slot << "'s picture shows its chain's measure; see "
            << e2e::ShotPath("road-level6-hud.png");
    }
}

// A level won with 19 moves left ends in a run of bonuses: as it comes, and with the player
// tapping the board, which runs the rest five times as fast. Both end on the map with the level
// passed.
TEST_F(NewcomerRoadTest, ATapSpeedsTheEndOfALevelWonEarly)
{
    double seconds[2] = {0.0, 0.0};
    for (const bool tapping : {false, true})
    {
        SCOPED_TRACE(tapping ? "tapped" : "as it comes");
        const std::string name = tapping ? "road-finale-tapped" : "road-finale";
        ASSERT_NO_FATAL_FAILURE(
            Start(name, "1, 0, 0, 0, 0, 0", "0", "level001.lvl", e2e::OneColourLevel(20, true)));
        seconds[tapping ? 1 : 0] = WinLevelOneEarly(tapping, name + ".png");
        e2e::WaitSettled(10s);
        Capture().WritePng(e2e::ShotPath(name + "-map.png"));
        EXPECT_NE(e2e::Descrambled(User("settings.txt")).find("ProgressMain={ 3"),
                  std::string::npos)
            << e2e::Descrambled(User("settings.txt"));
        Stop();
    }
    std::printf("the end of level 1 won with 19 moves left: %.1f s as it comes, %.1f s tapped\n",
                seconds[0], seconds[1]);
    EXPECT_LT(seconds[1] * 2.0, seconds[0]);
}

} // namespace
