#include "e2e/support/GameProcess.h"

#include <gtest/gtest.h>

#include <csignal>

namespace
{
using namespace std::chrono_literals;

TEST(Startup, OpensItsWindowAndShutsDownCleanlyOnTerm)
{
    e2e::RunFolders folders("startup");
    std::filesystem::copy(QS_BUILD_DIR "/data", folders.data,
                          std::filesystem::copy_options::recursive);
    e2e::GameProcess game(folders);

    ASSERT_TRUE(e2e::WaitFor([] { return e2e::HasMappedWindowOfClass("Quillstream"); }, 60s))
        << game.Output();
    EXPECT_TRUE(std::filesystem::is_directory(folders.UserFolder()));
    // Still running frames a moment later.
    EXPECT_FALSE(e2e::WaitFor([&] { return !game.Running(); }, 300ms)) << game.Output();

    EXPECT_EQ(game.Stop(SIGTERM, 30s), 0) << game.Output();
    EXPECT_TRUE(std::filesystem::is_directory(folders.UserFolder()));
}

TEST(Startup, InterruptIsAClose)
{
    e2e::RunFolders folders("interrupt");
    std::filesystem::copy(QS_BUILD_DIR "/data", folders.data,
                          std::filesystem::copy_options::recursive);
    e2e::GameProcess game(folders);
    ASSERT_TRUE(e2e::WaitFor([] { return e2e::HasMappedWindowOfClass("Quillstream"); }, 60s))
        << game.Output();
    EXPECT_EQ(game.Stop(SIGINT, 30s), 0) << game.Output();
}
// Another X client destroys the window: the game notices, ends its loop as on a close, runs its
// exit saves and exits by itself. The exit saves wait for a start that has read the profile: the
// session count is saved by the last start-up step, the achievements' progress only at the exit.
TEST(Startup, AWindowDestroyedFromOutsideEndsTheGameWithItsExitSaves)
{
    e2e::RunFolders folders("destroyed");
    std::filesystem::copy(std::filesystem::path(QS_BUILD_DIR) / "data", folders.data,
                          std::filesystem::copy_options::recursive);
    e2e::GameProcess game(folders);
    ASSERT_TRUE(e2e::WaitFor([] { return e2e::HasMappedWindowOfClass("Quillstream"); }, 60s))
        << game.Output();
    ASSERT_TRUE(e2e::WaitFor(
        [&] { return std::filesystem::exists(folders.UserFolder() / "statistics.txt"); }, 60s))
        << game.Output();
    EXPECT_FALSE(std::filesystem::exists(folders.UserFolder() / "ap.txt"));
    ASSERT_TRUE(e2e::DestroyWindowOfClass("Quillstream"));
    EXPECT_TRUE(e2e::WaitFor([&] { return !game.Running(); }, 20s)) << game.Output();
    EXPECT_EQ(game.Stop(SIGTERM, 30s), 0) << game.Output();
    EXPECT_TRUE(std::filesystem::exists(folders.UserFolder() / "ap.txt")) << "the exit saves ran";
}
} // namespace
