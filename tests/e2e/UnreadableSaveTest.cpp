#include "e2e/support/GameProcess.h"
#include "e2e/support/Screen.h"

#include "Engine/Files/Scrambler.h"

#include <gtest/gtest.h>

#include <csignal>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
using namespace std::chrono_literals;
namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Scrambled(std::string text)
{
    Engine::ScrambleBytes(text);
    return text;
}

// A payment of yesterday, so that it is still kept.
const std::string kPaymentTime = std::to_string(::time(nullptr) - 86400);

// A profile well into the game: stage 1 progress {4, 3, 2, 1}, 120 diamonds, counters and a
// payment.
const std::pair<const char*, std::string> kProfile[] = {
    {"settings.txt", "Sound=0\nFirstLaunch=0\n<LevelPackProgress>\n{\n   Name=stage1\n"
                     "   ProgressMain={ 4, 3, 2, 1, 0, 0 }\n   TriesMain={ 1, 1, 1, 1, 0, 0 }\n}\n"
                     "Money={ 120, 0, 5, 0, 0, 0, 0 }\n"},
    {"statistics.txt", "{\n   \"CurrentGameSession\" : 7,\n   \"TotalScore\" : 98765\n}\n"},
    {"rfm.txt", "PlayingDay=9\nActivations={ }\nPaymentTimes={ " + kPaymentTime +
                    " }\nPaymentValues={ 4.99 }\n"},
};

// Root reads any file whatever its mode, so for root a pipe stands in the save's place: it
// exists and cannot be read as a file either.
class Unreadable
{
public:
    explicit Unreadable(const fs::path& path) : path_(path)
    {
        if (::geteuid() == 0)
        {
            fs::rename(path_, Kept());
            EXPECT_EQ(::mkfifo(path_.c_str(), 0600), 0);
        }
        else
        {
            fs::permissions(path_, fs::perms::none);
        }
    }

    // Still what it was made: the game neither replaced it nor changed its mode.
    void ExpectLeftAlone() const
    {
        struct stat status
        {
        };
        ASSERT_EQ(::lstat(path_.c_str(), &status), 0) << path_;
        if (::geteuid() == 0)
        {
            EXPECT_TRUE(S_ISFIFO(status.st_mode)) << path_;
        }
        else
        {
            EXPECT_TRUE(S_ISREG(status.st_mode)) << path_;
            EXPECT_EQ(status.st_mode & 07777, 0u) << path_;
        }
    }

    void MakeReadable() const
    {
        if (::geteuid() == 0)
        {
            fs::remove(path_);
            fs::rename(Kept(), path_);
        }
        else
        {
            fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write);
        }
    }

private:
    fs::path Kept() const { return path_.string() + ".kept"; }

    fs::path path_;
};

bool Logged(const e2e::GameProcess& game, const std::string& text)
{
    return game.Output().find(text) != std::string::npos;
}

TEST(UnreadableSave, IsNeverWrittenOverAndTheProgressIsThereOnceItCanBeReadAgain)
{
    e2e::RunFolders folders("unreadable");
    fs::copy(fs::path(QS_BUILD_DIR) / "data", folders.data, fs::copy_options::recursive);
    const fs::path user = folders.UserFolder();
    fs::create_directories(user);
    for (const auto& [name, text] : kProfile)
    {
        std::ofstream(user / name, std::ios::binary) << Scrambled(text);
    }
    const std::string settingsBytes = ReadAll(user / "settings.txt");

    {
        std::vector<Unreadable> saves;
        for (const auto& [name, text] : kProfile)
        {
            saves.emplace_back(user / name);
        }
        e2e::GameProcess game(folders);
        // The recency file is read last of the start-up steps.
        ASSERT_TRUE(e2e::WaitFor([&] { return Logged(game, "rfm.txt"); }, 60s)) << game.Output();
        ASSERT_TRUE(e2e::WaitFor([] { return e2e::HasMappedWindowOfClass("Quillstream"); }, 60s));
        e2e::Screenshot shot;
        if (e2e::CaptureScreen(shot))
        {
            shot.WritePng(fs::path(QS_BUILD_DIR) / "e2e-unreadable-save.png");
        }
        EXPECT_EQ(game.Stop(SIGTERM, 10s), 0) << game.Output();
        for (const auto& [name, text] : kProfile)
        {
            EXPECT_TRUE(Logged(game, name)) << name << " is logged once read and refused";
        }
        for (const Unreadable& save : saves)
        {
            save.ExpectLeftAlone();
            save.MakeReadable();
        }
    }
    EXPECT_EQ(ReadAll(user / "settings.txt"), settingsBytes);

    // Readable again: the same progress is read, and written back by the start-up save.
    e2e::GameProcess game(folders);
    ASSERT_TRUE(e2e::WaitFor(
        [&] { return ReadAll(user / "rfm.txt") != Scrambled(kProfile[2].second); }, 60s))
        << game.Output();
    EXPECT_EQ(game.Stop(SIGTERM, 10s), 0) << game.Output();
    const std::string settings = Scrambled(ReadAll(user / "settings.txt"));
    EXPECT_NE(settings.find("ProgressMain={ 4, 3, 2, 1, 0, 0 }"), std::string::npos) << settings;
    EXPECT_NE(settings.find("Money={ 120, 0, 5"), std::string::npos) << settings;
    EXPECT_NE(settings.find("FirstLaunch=0"), std::string::npos);
    const std::string statistics = Scrambled(ReadAll(user / "statistics.txt"));
    EXPECT_NE(statistics.find("\"TotalScore\" : 98765"), std::string::npos) << statistics;
    const std::string rfm = Scrambled(ReadAll(user / "rfm.txt"));
    EXPECT_NE(rfm.find("PaymentTimes={ " + kPaymentTime + " }"), std::string::npos) << rfm;
    EXPECT_EQ(rfm.find("PlayingDay=0"), std::string::npos) << rfm;
    // The seeded files leave out keys the game writes, which is no damage: nothing is kept. (A
    // list shorter than the writer's, such as three purses, would be.)
    EXPECT_EQ(game.Output().find("was read in part"), std::string::npos) << game.Output();
    for (const auto& entry : fs::directory_iterator(user))
    {
        EXPECT_EQ(entry.path().filename().string().find(".damaged"), std::string::npos)
            << entry.path();
    }
}

} // namespace
