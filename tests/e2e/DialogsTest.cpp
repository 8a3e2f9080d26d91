// The pause, settings and quit dialogs in the real program under Xvfb, with seeded per-user saves:
// Escape in a level shows the pause and its resume continues the level, a switch rewrites
// "settings.txt", the map button leads to the map with the level's saves written, the settings'
// full-screen box changes the window mode and returns to the map, and the quit question's yes
// ends the program with status 0 and its exit files written, "settings.txt" untouched.
// Positions are worked out from the shipped layout files, the way a dialog that plays its layout
// skeleton lays them out: its frame fills the screen on one side, centred.

#include "e2e/support/DialogScreen.h"
#include "e2e/support/FileReads.h"
#include "e2e/support/GameProcess.h"
#include "e2e/support/InputDriver.h"
#include "e2e/support/MapScreen.h"
#include "e2e/support/Screen.h"

#include "Engine/Files/Scrambler.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace
{
using namespace std::chrono_literals;
namespace fs = std::filesystem;
using e2e::Capture;
using e2e::Descrambled;
using e2e::DialogPoint;
using e2e::IsBlue;
using e2e::IsCream;
using e2e::IsGreen;
using e2e::IsOrange;
using e2e::IsRibbonRed;
using e2e::ScreenPoint;
using e2e::Written;

class DialogsTest : public testing::Test
{
protected:
    void Start(const std::string& name)
    {
        folders = std::make_unique<e2e::RunFolders>(name);
        fs::copy(fs::path(QS_BUILD_DIR) / "data", folders->data, fs::copy_options::recursive);
        fs::create_directories(folders->UserFolder());
        std::string bytes = e2e::SeededSettings("3, 1, 0, 0, 0, 0", "0", "20, 0, 5, 0, 0, 0, 0");
        Engine::ScrambleBytes(bytes);
        std::ofstream(User("settings.txt"), std::ios::binary) << bytes;
        reads = std::make_unique<e2e::FileReads>(
            std::vector<fs::path>{folders->data, folders->data / "layouts",
                                  folders->data / "animations", folders->data / "levels"});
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
    ScreenPoint Point(const std::string& layout, const std::string& control, float nudgeX = 0.0f,
                      float nudgeY = 0.0f) const
    {
        return DialogPoint(layout, control, width, height, nudgeX, nudgeY);
    }
    void Click(const ScreenPoint& at) { input->Click(at.x, at.y); }
    // How many of a 5 x 5 grid of points over the control pass the test.
    int Matching(const e2e::Screenshot& picture, const std::string& layout,
                 const std::string& control, bool (*looks)(const e2e::Screenshot::Pixel&)) const
    {
        int count = 0;
        for (int gy = -2; gy <= 2; ++gy)
        {
            for (int gx = -2; gx <= 2; ++gx)
            {
                const ScreenPoint at = Point(layout, control, gx * 0.2f, gy * 0.2f);
                count += looks(picture.At(at.x, at.y));
            }
        }
        return count;
    }
    // The pause's banner, resume button and replay and map buttons together, which no board
    // shows at once.
    bool PauseShown(const e2e::Screenshot& picture) const
    {
        return Matching(picture, "pause.desc", "cmn_mount_ribbon", IsRibbonRed) >= 8 &&
               Matching(picture, "pause.desc", "rect_button_resume", IsGreen) >= 8 &&
               Matching(picture, "pause.desc", "button_replay", IsOrange) >= 8 &&
               Matching(picture, "pause.desc", "button_map", IsBlue) >= 8;
    }
    bool WaitForPause(bool shown, std::chrono::milliseconds timeout)
    {
        return e2e::WaitFor([&] { return PauseShown(Capture()) == shown; }, timeout);
    }
    // Escape until the pause opens: a key sent while the level still loads goes nowhere. Each try
    // waits long enough for a slow opening, since a second Escape during it resumes the level.
    bool OpenPause()
    {
        for (int tries = 0; tries < 10; ++tries)
        {
            input->Key(XK_Escape);
            if (WaitForPause(true, 5s))
            {
                return true;
            }
        }
        return false;
    }
    // Waits until the picture at the point passes the test; the last picture is kept.
    bool Shows(const ScreenPoint& at, bool (*looks)(const e2e::Screenshot::Pixel&), bool wanted,
               std::chrono::milliseconds timeout = 5s)
    {
        return e2e::WaitFor(
            [&]
            {
                shot = Capture();
                return looks(shot.At(at.x, at.y)) == wanted;
            },
            timeout);
    }

    // One click on a map button once the map stands still (nothing of a level left to play out
    // on it, no zoom), then its dialog's panel shows.
    bool OpenFromMap(const ScreenPoint& button, const ScreenPoint& panel)
    {
        e2e::WaitSettled(10s);
        Click(button);
        return Shows(panel, IsCream, true, 10s);
    }

    std::unique_ptr<e2e::RunFolders> folders;
    std::unique_ptr<e2e::FileReads> reads;
    std::unique_ptr<e2e::GameProcess> game;
    std::unique_ptr<e2e::InputDriver> input;
    e2e::Screenshot shot;
    int width = 0;
    int height = 0;
};

TEST_F(DialogsTest, PauseResumesSavesItsSwitchesAndLeavesForTheMap)
{
    Start("dialogs-pause");
    const e2e::MapGeometry map(static_cast<float>(width), static_cast<float>(height));
    e2e::ScrollToBound(*input, map, true);
    const ScreenPoint level = map.Icon(0, "level002", map.Lower);
    Click(level);
    ASSERT_TRUE(e2e::PlayFromBoosterSelection(*input)) << game->Output();
    ASSERT_TRUE(e2e::WaitFor([&] { return reads->Contains("game_scenes.ani"); }, 20s))
        << game->Output();

    ASSERT_TRUE(OpenPause()) << "Escape in the level shows the pause";
    // Settled after its opening.
    e2e::WaitSettled(10s);
    const e2e::Screenshot pauseShot = Capture();
    pauseShot.WritePng(fs::path(QS_BUILD_DIR) / "e2e-pause.png");

    // The sound switch: the seeded profile had sound off.
    ASSERT_EQ(Descrambled(User("settings.txt")).find("Sound=1"), std::string::npos);
    Click(Point("pause.desc", "rect_button_sound_on"));
    EXPECT_TRUE(e2e::WaitFor(
        [&] { return Descrambled(User("settings.txt")).find("Sound=1") != std::string::npos; }, 5s))
        << "the switch rewrites settings.txt at once";

    Click(Point("pause.desc", "rect_button_resume"));
    ASSERT_TRUE(WaitForPause(false, 5s)) << "resume closes the pause";
    e2e::WaitSettled(10s);
    const e2e::Screenshot resumed = Capture();
    const e2e::Screenshot::Pixel dim = pauseShot.Mean();
    const e2e::Screenshot::Pixel bright = resumed.Mean();
    EXPECT_GT(bright.r + bright.g + bright.b, dim.r + dim.g + dim.b) << "the level is undimmed";
    EXPECT_TRUE(game->Running());

    // Paused again, the map button leaves the level with its saves written.
    ASSERT_TRUE(OpenPause());
    const fs::file_time_type statistics = Written(User("statistics.txt"));
    const fs::file_time_type achievements = Written(User("ap.txt"));
    const fs::file_time_type settings = Written(User("settings.txt"));
    reads->Clear();
    Click(Point("pause.desc", "button_map"));
    ASSERT_TRUE(e2e::WaitFor([&] { return reads->Contains("map_scenes.ani"); }, 20s))
        << game->Output();
    EXPECT_TRUE(e2e::WaitFor([] { return e2e::ShowsMeadow(Capture()); }, 10s));
    EXPECT_GT(Written(User("statistics.txt")), statistics);
    EXPECT_GT(Written(User("ap.txt")), achievements);
    EXPECT_GT(Written(User("settings.txt")), settings);

    // The settings over the map: its full-screen box switches to a window and the map returns.
    const ScreenPoint panel = Point("settings.desc", "cmn_mount_medium", -0.4f, 0.35f);
    ASSERT_TRUE(OpenFromMap(map.BottomLeft("button_settings"), panel)) << "the settings' panel";
    e2e::WaitSettled(10s);
    Capture().WritePng(fs::path(QS_BUILD_DIR) / "e2e-settings.png");
    reads->Clear();
    Click(Point("settings.desc", "rect_button_push_on"));
    EXPECT_TRUE(e2e::WaitFor(
        [&] { return Descrambled(User("settings.txt")).find("FullScreen=0") != std::string::npos; },
        5s));
    ASSERT_TRUE(e2e::WaitFor([&] { return reads->Contains("map_scenes.ani"); }, 20s))
        << "the map is loaded again" << game->Output();
    EXPECT_TRUE(e2e::WaitFor(
        [&]
        {
            const e2e::InputDriver window;
            return window.Ready() && window.Width() < width && window.Height() < height;
        },
        10s))
        << "the window left full screen";
    EXPECT_TRUE(game->Running());
}

TEST_F(DialogsTest, QuitsOnYesWithTheExitFilesWrittenAndTheSettingsUntouched)
{
    Start("dialogs-quit");
    const e2e::MapGeometry map(static_cast<float>(width), static_cast<float>(height));
    const ScreenPoint panel = Point("quitgame.desc", "cmn_mount_medium", -0.4f, 0.35f);
    ASSERT_TRUE(OpenFromMap(map.BottomLeft("button_messages"), panel))
        << "the quit question's panel";
    e2e::WaitSettled(10s);
    const e2e::Screenshot question = Capture();
    question.WritePng(fs::path(QS_BUILD_DIR) / "e2e-quit.png");
    // Both answers are green (the grid's points on a label show its letters).
    EXPECT_GE(Matching(question, "quitgame.desc", "rect_button_yes", IsGreen), 8);
    EXPECT_GE(Matching(question, "quitgame.desc", "rect_button_no", IsGreen), 8);

    const std::string settings = Descrambled(User("settings.txt"));
    const fs::file_time_type settingsWritten = Written(User("settings.txt"));
    const fs::file_time_type rfm = Written(User("rfm.txt"));
    const fs::file_time_type statistics = Written(User("statistics.txt"));
    Click(Point("quitgame.desc", "rect_button_yes"));
    ASSERT_TRUE(e2e::WaitFor([&] { return !game->Running(); }, 15s)) << "yes ends the program";
    EXPECT_EQ(game->Stop(SIGTERM, 1s), 0) << game->Output();
    EXPECT_GT(Written(User("rfm.txt")), rfm) << "the exit path ran";
    EXPECT_GT(Written(User("statistics.txt")), statistics);
    EXPECT_TRUE(fs::exists(User("ap.txt")));
    EXPECT_EQ(Written(User("settings.txt")), settingsWritten) << "not written at exit";
    EXPECT_EQ(Descrambled(User("settings.txt")), settings);
}

TEST_F(DialogsTest, EscapeAndNoKeepTheGameRunning)
{
    Start("dialogs-quit-no");
    const e2e::MapGeometry map(static_cast<float>(width), static_cast<float>(height));
    const ScreenPoint panel = Point("quitgame.desc", "cmn_mount_medium", -0.4f, 0.35f);
    for (const bool escape : {true, false})
    {
        ASSERT_TRUE(OpenFromMap(map.BottomLeft("button_messages"), panel)) << escape;
        e2e::WaitSettled(10s);
        if (escape)
        {
            input->Key(XK_Escape);
        }
        else
        {
            Click(Point("quitgame.desc", "rect_button_no"));
        }
        EXPECT_TRUE(Shows(panel, IsCream, false)) << escape << ": back to the map";
        EXPECT_TRUE(game->Running());
        // The panel shrinks away before the dialog has left: the next click waits for the map
        // to stand still.
        e2e::WaitSettled(10s);
    }
}

} // namespace
