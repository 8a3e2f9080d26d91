// Level 1's tutorial in the real program under Xvfb, played by scripted mouse input: a first
// launch goes straight into level 1, where the tutorial character welcomes the player, a touch
// moves on to the chain lesson, a drag across the three lit chips makes the chain, the moves
// panel is pointed at, and a last touch ends the tutorial, which "settings.txt" then records. A
// second start with that save plays level 1 without it. Board and bubble positions are worked
// out from the screen size, the way the game lays the board out.

#include "e2e/support/BoardScreen.h"
#include "e2e/support/FileReads.h"
#include "e2e/support/GameProcess.h"
#include "e2e/support/InputDriver.h"
#include "e2e/support/Screen.h"

#include "Engine/Files/Scrambler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace
{
using namespace std::chrono_literals;
namespace fs = std::filesystem;

using e2e::BoardGeometry;
using e2e::ShowsBubble;
using ScreenPoint = e2e::BoardGeometry::Point;

e2e::Screenshot Capture()
{
    e2e::Screenshot shot;
    e2e::CaptureScreen(shot);
    return shot;
}

std::string SavedSettings(const e2e::RunFolders& folders)
{
    std::ifstream in(folders.UserFolder() / "settings.txt", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::string text = bytes.str();
    Engine::ScrambleBytes(text);
    return text;
}

TEST(Tutorial, AFirstLaunchTeachesLevelOneAndTheSaveRemembersIt)
{
    e2e::RunFolders folders("tutorial");
    fs::copy(fs::path(QS_BUILD_DIR) / "data", folders.data, fs::copy_options::recursive);
    // Watched before the game starts, so that no read can come first.
    e2e::FileReads reads({folders.data, folders.data / "levels"});
    auto game = std::make_unique<e2e::GameProcess>(folders);
    ASSERT_TRUE(e2e::WaitFor([&] { return reads.Contains("level001.lvl"); }, 120s))
        << game->Output();
    std::unique_ptr<e2e::InputDriver> driver;
    ASSERT_TRUE(e2e::WaitFor(
        [&]
        {
            driver = std::make_unique<e2e::InputDriver>();
            return driver->Ready();
        },
        10s));
    e2e::InputDriver& input = *driver;
    const BoardGeometry board(static_cast<float>(input.Width()),
                              static_cast<float>(input.Height()));
    // Layouts are authored for a 1536-pixel side.
    const float gui = std::min(input.Width(), input.Height()) / 1536.0f;

    // The welcome, once the level's goal has been shown.
    ASSERT_TRUE(e2e::WaitFor([&] { return ShowsBubble(Capture(), board); }, 40s)) << game->Output();
    const e2e::Screenshot welcome = Capture();
    welcome.WritePng(fs::path(QS_BUILD_DIR) / "e2e-tutorial-welcome.png");
    EXPECT_EQ(SavedSettings(folders).find("Complete={ 1, 0 }"), std::string::npos);

    // A touch moves on to the chain, once the goal's icons have flown: touched until the
    // chain's cells are lit and ringed in gold. A touch on a cell the chain lesson locks does
    // nothing.
    const ScreenPoint touch = board.CellCentre(1, 1);
    const ScreenPoint from = board.CellCentre(5, 2);
    const auto ringed = [&](const e2e::Screenshot& shot)
    {
        // Somewhere between the chip and its cell's top edge.
        for (int dy = static_cast<int>(0.3f * board.Cell());
             dy < static_cast<int>(0.6f * board.Cell()); ++dy)
        {
            const e2e::Screenshot::Pixel p = shot.At(from.x, from.y - dy);
            if (p.r > 220 && p.g > 170 && p.b < 150)
            {
                return true;
            }
        }
        return false;
    };
    EXPECT_FALSE(ringed(welcome));
    const bool lit = e2e::WaitFor(
        [&]
        {
            input.Click(touch.x, touch.y);
            return ringed(Capture());
        },
        10s);
    Capture().WritePng(fs::path(QS_BUILD_DIR) / "e2e-tutorial-chain.png");
    ASSERT_TRUE(lit) << "the chain lesson shows";
    const ScreenPoint to = board.CellCentre(5, 4);
    input.Drag(from.x, from.y, to.x, to.y, 12);

    // After the chain the moves panel is pointed at: it is no longer dimmed.
    const auto movesPanelLit = [&]
    {
        // Inside the moves panel, above its number, clear of its diamond and of the highlight's
        // frame: (130, 708) on the layout's 2048 x 1536 screen, 60 units above the left edge's
        // middle.
        const e2e::Screenshot::Pixel p = Capture().At(
            static_cast<int>(130.0f * gui), input.Height() / 2 - static_cast<int>(60.0f * gui));
        return p.r + p.g + p.b > 650;
    };
    ASSERT_TRUE(e2e::WaitFor(movesPanelLit, 15s)) << "the chain lesson ended";
    Capture().WritePng(fs::path(QS_BUILD_DIR) / "e2e-tutorial-moves.png");
    ASSERT_TRUE(e2e::WaitFor(
        [&]
        {
            input.Click(touch.x, touch.y);
            return SavedSettings(folders).find("Complete={ 1, 0 }") != std::string::npos;
        },
        10s))
        << SavedSettings(folders);
    EXPECT_TRUE(e2e::WaitFor([&] { return !ShowsBubble(Capture(), board); }, 10s));
    Capture().WritePng(fs::path(QS_BUILD_DIR) / "e2e-tutorial-done.png");
    EXPECT_EQ(game->Stop(SIGTERM, 10s), 0) << game->Output();

    // Started again with that save: level 1 once more, and no tutorial.
    reads.Clear();
    game = std::make_unique<e2e::GameProcess>(folders);
    ASSERT_TRUE(e2e::WaitFor([&] { return reads.Contains("level001.lvl"); }, 60s))
        << game->Output();
    EXPECT_FALSE(e2e::WaitFor([&] { return ShowsBubble(Capture(), board); }, 12s))
        << "a completed tutorial of first-launch steps is not shown again";
    Capture().WritePng(fs::path(QS_BUILD_DIR) / "e2e-tutorial-replay.png");
    EXPECT_NE(SavedSettings(folders).find("Complete={ 1, 0 }"), std::string::npos);
    EXPECT_EQ(game->Stop(SIGTERM, 10s), 0) << game->Output();
}

} // namespace
