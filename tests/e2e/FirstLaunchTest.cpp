#include "e2e/support/FileReads.h"
#include "e2e/support/GameProcess.h"
#include "e2e/support/Screen.h"
#include "e2e/support/ShotFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <csignal>
#include <iostream>

namespace
{
using namespace std::chrono_literals;

// With no saved settings the game is on its first launch: from the title it prepares level 1 and
// loads it through the loading scene.
TEST(FirstLaunch, GoesFromTheTitleIntoLevelOneAndExitsCleanly)
{
    e2e::RunFolders folders("first-launch");
    std::filesystem::copy(std::filesystem::path(QS_BUILD_DIR) / "data", folders.data,
                          std::filesystem::copy_options::recursive);
    e2e::FileReads reads({folders.data, folders.data / "levels", folders.data / "textures"});
    e2e::GameProcess game(folders);

    // Start-up step 3 saves the settings it has just read (there were none).
    const std::filesystem::path settings = folders.UserFolder() / "settings.txt";
    ASSERT_TRUE(e2e::WaitFor([&] { return std::filesystem::exists(settings); }, 30s))
        << game.Output();
    // The title picture is on screen while loading goes on.
    EXPECT_TRUE(e2e::WaitFor([&] { return reads.Contains("titlescreen.jpg"); }, 20s));
    e2e::Screenshot title;
    ASSERT_TRUE(e2e::CaptureScreen(title));
    const std::filesystem::path titleShot = e2e::ShotPath("first-launch-title.png");
    title.WritePng(titleShot);
    std::cout << "title: " << titleShot.string() << "\n";
    const e2e::Screenshot::Pixel titleMean = title.Mean();
    EXPECT_GT(titleMean.r + titleMean.g + titleMean.b, 60);
    // The title prepares level 1, then the level loader reads the level's animation lists.
    ASSERT_TRUE(
        e2e::WaitFor([&] { return reads.ReadBefore("level001.lvl", "game_scenes.ani"); }, 30s))
        << game.Output();
    EXPECT_TRUE(reads.ReadBefore("strings.txt", "level001.lvl"));
    EXPECT_TRUE(reads.ReadBefore("characters.ani", "game.ani"));
    EXPECT_FALSE(reads.Contains("level002.lvl"));

    // Past the loading scene: the game scene with its board and panels replaces the title. The
    // loading scene's frame is the level's dark background, so the level frame is told from it by
    // its lit HUD panels and chips.
    e2e::Screenshot shot;
    const auto isLevelFrame = [&]
    {
        int changed = 0;
        int lit = 0;
        int samples = 0;
        for (int gy = 1; gy < 9; ++gy)
        {
            for (int gx = 1; gx < 16; ++gx)
            {
                const int x = shot.width * gx / 16;
                const int y = shot.height * gy / 9;
                const e2e::Screenshot::Pixel a = title.At(x, y);
                const e2e::Screenshot::Pixel b = shot.At(x, y);
                changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 40;
                lit += b.r + b.g + b.b > 360;
                ++samples;
            }
        }
        return changed * 10 > samples && lit * 10 >= samples;
    };
    EXPECT_TRUE(e2e::WaitFor([&] { return e2e::CaptureScreen(shot) && isLevelFrame(); }, 30s))
        << "no level frame unlike the title and the loading screen";
    const std::filesystem::path levelShot = e2e::ShotPath("first-launch-level.png");
    shot.WritePng(levelShot);
    std::cout << "level 1: " << levelShot.string() << "\n";
    EXPECT_TRUE(game.Running()) << game.Output();
    // A first launch is full screen: the picture reaches the screen's far corner.
    const e2e::Screenshot::Pixel corner = shot.At(shot.width - 4, shot.height - 4);
    EXPECT_GT(corner.r + corner.g + corner.b, 30);

    EXPECT_EQ(game.Stop(SIGTERM, 10s), 0) << game.Output();
    EXPECT_TRUE(std::filesystem::exists(folders.UserFolder() / "statistics.txt"));
    EXPECT_TRUE(std::filesystem::exists(folders.UserFolder() / "rfm.txt"));
}
} // namespace
