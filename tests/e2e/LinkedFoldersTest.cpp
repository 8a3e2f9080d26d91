#include "e2e/support/GameProcess.h"

#include "Engine/Files/Scrambler.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
using namespace std::chrono_literals;
namespace fs = std::filesystem;

std::string Scrambled(std::string text)
{
    Engine::ScrambleBytes(text);
    return text;
}

constexpr const char* kSettings = "Sound=0\nFirstLaunch=0\nMoney={ 120, 0, 5 }\n";
constexpr const char* kRfm = "PlayingDay=9\nActivations={ }\nPaymentTimes={ }\nPaymentValues={ }\n";

// A per-user folder with progress, two links to itself and one to "/".
fs::path SeedLinkedProfile(const e2e::RunFolders& folders)
{
    fs::copy(fs::path(QS_BUILD_DIR) / "data", folders.data, fs::copy_options::recursive);
    const fs::path user = folders.UserFolder();
    fs::create_directories(user);
    std::ofstream(user / "settings.txt", std::ios::binary) << Scrambled(kSettings);
    std::ofstream(user / "rfm.txt", std::ios::binary) << Scrambled(kRfm);
    fs::create_directory_symlink(".", user / "a");
    fs::create_directory_symlink(".", user / "b");
    fs::create_directory_symlink("/", user / "root");
    return user;
}

bool Logged(const e2e::GameProcess& game, const std::string& text)
{
    return game.Output().find(text) != std::string::npos;
}

// The id of a process that has ended.
pid_t EndedProcess()
{
    const pid_t child = ::fork();
    if (child == 0)
    {
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    return child;
}

void ExpectProgressKept(const fs::path& user)
{
    const std::string settings = Scrambled(Engine::Testing::ReadWholeFile(user / "settings.txt"));
    EXPECT_NE(settings.find("Money={ 120, 0, 5"), std::string::npos) << settings;
    EXPECT_NE(settings.find("FirstLaunch=0"), std::string::npos) << settings;
    const std::string rfm = Scrambled(Engine::Testing::ReadWholeFile(user / "rfm.txt"));
    EXPECT_NE(rfm.find("PlayingDay=9"), std::string::npos) << rfm;
}

// The index follows no link back into the folder: the start ends, and the progress is read and
// saved again.
TEST(LinkedFolders, LinkLoopsAndALinkToTheRootInThePerUserFolderStartAsUsual)
{
    e2e::RunFolders folders("linked");
    const fs::path user = SeedLinkedProfile(folders);
    e2e::GameProcess game(folders);
    // The recency file is read and saved again by the last profile step of the start.
    ASSERT_TRUE(e2e::WaitFor(
        [&] { return Engine::Testing::ReadWholeFile(user / "rfm.txt") != Scrambled(kRfm); }, 60s))
        << game.Output();
    EXPECT_EQ(game.Stop(SIGTERM, 10s), 0) << game.Output();
    ExpectProgressKept(user);
    EXPECT_TRUE(Logged(game, "3 links to a folder indexed already or holding it were not followed"))
        << game.Output();
}

// A tree of about 90,000 entries beside the loops keeps the scan of the per-user folder busy. Just
// before that scan the start removes what an ended save left behind, so the leftover's going
// marks its start, and the SIGTERM sent then ends the program within the scan, with no save
// written over the profile it has not read. Should the signal come later, the start must lose
// nothing either.
TEST(LinkedFolders, ASigtermDuringTheScanEndsTheProgramAndKeepsTheProfile)
{
    e2e::RunFolders folders("slowscan");
    const fs::path user = SeedLinkedProfile(folders);
    for (int folder = 0; folder < 300; ++folder)
    {
        const fs::path at = user / "tree" / ("d" + std::to_string(1000 + folder));
        fs::create_directories(at);
        for (int file = 0; file < 300; ++file)
        {
            std::ofstream(at / ("f" + std::to_string(1000 + file)));
        }
    }
    const fs::path leftover =
        user / (".settings.txt." + std::to_string(EndedProcess()) + "-0-0.tmp");
    std::ofstream(leftover) << "interrupted";
    const std::string settingsBytes = Engine::Testing::ReadWholeFile(user / "settings.txt");
    const std::string rfmBytes = Engine::Testing::ReadWholeFile(user / "rfm.txt");

    e2e::GameProcess game(folders);
    ASSERT_TRUE(e2e::WaitFor([&] { return !fs::exists(leftover); }, 60s)) << game.Output();
    EXPECT_EQ(game.Stop(SIGTERM, 30s), 0) << game.Output();
    ExpectProgressKept(user);
    if (Logged(game, "stopped, the program is ending"))
    {
        EXPECT_TRUE(Logged(game, "no exit saves")) << game.Output();
        EXPECT_EQ(Engine::Testing::ReadWholeFile(user / "settings.txt"), settingsBytes);
        EXPECT_EQ(Engine::Testing::ReadWholeFile(user / "rfm.txt"), rfmBytes);
    }
}

} // namespace
