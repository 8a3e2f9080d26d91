// The real program's start-up reads the alchemy data files and then the player's log of
// discoveries, in that order, and keeps running with a damaged log.

#include "e2e/support/FileReads.h"
#include "e2e/support/GameProcess.h"

#include "Engine/Files/Scrambler.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <string>

namespace
{
using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The text is taken by value because ScrambleBytes changes it in place, which leaves the caller's
// copy readable.
void PutUserFile(const e2e::RunFolders& folders, const std::string& name, std::string text)
{
    fs::create_directories(folders.UserFolder());
    Engine::ScrambleBytes(text);
    // The unnamed stream closes at the end of this statement, so the whole file is on disk before
    // the caller goes on.
    std::ofstream(folders.UserFolder() / name, std::ios::binary) << text;
}

TEST(AlchemyStartup, ReadsTheDataFilesThenTheLogInOrder)
{
    struct Case
    {
        const char* what;
        const char* log;
    };
    // The second log mixes a word, a negative and a very large number into the list and lacks the
    // final newline.
    const Case cases[] = {
        {"alchemy-log", "Reactions={ 1002 }\nAllowDuplicateReactions=0\n"},
        {"alchemy-junk-log", "Reactions={ 7, abc, 99999999, -5 }\nAllowDuplicateReactions=1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        e2e::RunFolders folders(c.what);
        fs::copy(fs::path(QS_BUILD_DIR) / "data", folders.data, fs::copy_options::recursive);
        PutUserFile(folders, "alchemylog.txt", c.log);
        // Holds the scrambled bytes as they lie on disk before the program starts, so the
        // comparison at the end needs no descrambling.
        const std::string saved = [&]
        {
            std::ifstream in(folders.UserFolder() / "alchemylog.txt", std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), {});
        }();
        // Declared before the game, so it is there for the first reads and is destroyed after the
        // game.
        e2e::FileReads reads({folders.data, folders.UserFolder()});
        e2e::GameProcess game(folders);

        // The log comes last in the order checked below, so once it is seen the earlier reads need
        // no waits of their own.
        ASSERT_TRUE(e2e::WaitFor([&] { return reads.Contains("alchemylog.txt"); }, 60s))
            << game.Output();
        EXPECT_TRUE(reads.ReadBefore("elements.desc", "reactions.desc"));
        EXPECT_TRUE(reads.ReadBefore("reactions.desc", "alchemylevels.desc"));
        EXPECT_TRUE(reads.ReadBefore("alchemylevels.desc", "bezier.desc"));
        EXPECT_TRUE(reads.ReadBefore("bezier.desc", "alchemylog.txt"));
        EXPECT_TRUE(game.Running()) << game.Output();
        EXPECT_EQ(game.Stop(SIGTERM, 10s), 0) << game.Output();

        // Reading changes nothing: the log is written only when a reaction is logged.
        std::ifstream in(folders.UserFolder() / "alchemylog.txt", std::ios::binary);
        // Compared after the stop, so a write during shutdown would show too.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), saved);
    }
}
} // namespace
