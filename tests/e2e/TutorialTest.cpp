// Level 1's tutorial in the real program under Xvfb, played by scripted mouse input: a first
// launch goes straight into level 1, where the tutorial character welcomes the player, a touch
// moves on to the chain lesson, a drag across the three lit chips makes the chain, the moves
// panel is pointed at, and a last touch ends the tutorial, which "settings.txt" then records. A
// second start with that save plays level 1 without it. Board and bubble positions are worked
// out here from the screen size, the way the game lays the board out.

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

struct ScreenPoint
{
    int x = 0;
    int y = 0;
};

// The board of level 1 on a screen: 7 cells across the shorter side inside its margins, centred
// on the screen, each row slightly smaller than the one below it.
class BoardGeometry
{
public:
    BoardGeometry(float width, float height) : width_(width), height_(height)
    {
        const float shorter = std::min(width, height);
        const float longer = std::max(width, height);
        const float margin = shorter >= 1080.0f ? 8.0f : 4.0f;
        cell_ = std::floor((shorter - 2.0f * margin) / 7.0f);
        if (shorter / longer > 0.74f)
        {
            cell_ *= 0.9f;
        }
    }

    float Cell() const { return cell_; }

    ScreenPoint CellCentre(int row, int column) const
    {
        float bottom = height_ / 2.0f + Height() / 2.0f;
        for (int r = 6; r > row; --r)
        {
            bottom -= cell_ * RowScale(r);
        }
        const float h = cell_ * RowScale(row);
        const float left = width_ / 2.0f - 3.5f * h;
        return {static_cast<int>(left + h / 2.0f + static_cast<float>(column) * h),
                static_cast<int>(bottom - h / 2.0f)};
    }

    // The tutorial character stands at the board's centre moved by level 1's offset of (-2.3,
    // -2) cells; its bubble's middle lies 3.35 cells to its right, 4.6 cells wide.
    ScreenPoint BubbleTop() const
    {
        return {static_cast<int>(width_ / 2.0f + (3.35f - 2.3f) * cell_),
                static_cast<int>(height_ / 2.0f - 2.0f * cell_ - 0.7f * cell_)};
    }

private:
    static float RowScale(int row) { return 1.0f - 0.0075f * static_cast<float>(6 - row); }
    float Height() const
    {
        float height = 0.0f;
        for (int r = 0; r < 7; ++r)
        {
            height += cell_ * RowScale(r);
        }
        return height;
    }

    float width_;
    float height_;
    float cell_ = 0.0f;
};

e2e::Screenshot Capture()
{
    e2e::Screenshot shot;
    e2e::CaptureScreen(shot);
    return shot;
}

bool Cream(const e2e::Screenshot::Pixel& p)
{
    return p.r > 225 && p.g > 215 && p.b > 190;
}

// The bubble's light panel spans a stretch of its top band.
bool ShowsBubble(const e2e::Screenshot& shot, const BoardGeometry& board)
{
    const ScreenPoint top = board.BubbleTop();
    int cream = 0;
    int samples = 0;
    for (int dx = -static_cast<int>(board.Cell()); dx <= static_cast<int>(board.Cell()); dx += 8)
    {
        cream += Cream(shot.At(top.x + dx, top.y)) ? 1 : 0;
        ++samples;
    }
    return cream * 10 > samples * 8;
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
        // Inside the moves panel, clear of its number and of the highlight's frame.
        const e2e::Screenshot::Pixel p = Capture().At(
            static_cast<int>(150.0f * gui), input.Height() / 2 + static_cast<int>(60.0f * gui));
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
