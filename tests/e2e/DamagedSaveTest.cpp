// A returning player's settings damaged before three starts of the real program, each time in one
// place: a block's tag, then a key, then a number beyond its range (a level's progress past three
// stars, read as three stars). Each start keeps the file it found as a copy of its own and
// logs why, the first copy is never replaced, and it still holds the player's progress and
// diamonds. The seeded files leave out keys the game writes, which is no damage: the players'
// file, read whole, is kept nowhere.

#include "e2e/support/DialogScreen.h"
#include "e2e/support/GameProcess.h"
#include "e2e/support/MapScreen.h"
#include "e2e/support/ShotFolder.h"

#include "Engine/Files/Scrambler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <string>
#include <vector>

namespace
{
using namespace std::chrono_literals;
namespace fs = std::filesystem;

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from << " in " << text;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The names in the user folder that are copies of damaged files.
std::vector<std::string> Copies(const fs::path& user)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(user))
    {
        const std::string name = entry.path().filename().string();
        if (name.find(".damaged") != std::string::npos)
        {
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

// One start until the map is drawn, which follows the start-up save of the settings.
void RunToTheMap(const e2e::RunFolders& folders, const std::string& reason, const char* shot)
{
    e2e::GameProcess game(folders);
    ASSERT_TRUE(e2e::WaitFor([] { return e2e::ShowsMeadow(e2e::Capture()); }, 60s))
        << game.Output();
    e2e::Capture().WritePng(e2e::ShotPath(shot));
    EXPECT_EQ(game.Stop(SIGTERM, 10s), 0) << game.Output();
    const std::string path = (folders.UserFolder() / "settings.txt").string();
    EXPECT_NE(game.Output().find("\"" + path + "\" was read in part (" + reason + "): kept as"),
              std::string::npos)
        << game.Output();
}

TEST(DamagedSave, EachStartKeepsItsOwnCopyAndTheFirstKeepsTheProgress)
{
    e2e::RunFolders folders("damaged-save");
    fs::copy(fs::path(QS_BUILD_DIR) / "data", folders.data, fs::copy_options::recursive);
    const fs::path user = folders.UserFolder();
    fs::create_directories(user);
    const std::string settings =
        Replaced(e2e::SeededSettings("4, 3, 2, 1, 0, 0", "0", "120, 0, 5, 0, 0, 0, 0"),
                 "<LevelPackProgress>", "<LevelPackProgresz>");
    e2e::SeedPlayer(folders, settings, "level005.lvl");

    // The stage's block is not read: the map opens at level 1, and the file is kept.
    RunToTheMap(folders, "a block \"<LevelPackProgresz>\" it does not know",
                "qs-damaged-save-first.png");
    EXPECT_EQ(e2e::Descrambled(user / "settings.txt.damaged"), settings);
    EXPECT_EQ(Copies(user), std::vector<std::string>{"settings.txt.damaged"});

    // What the game wrote, damaged in a key before the next start.
    const std::string second =
        Replaced(e2e::Descrambled(user / "settings.txt"), "\nMoney=", "\nMonee=");
    std::string bytes = second;
    Engine::ScrambleBytes(bytes);
    std::ofstream(user / "settings.txt", std::ios::binary | std::ios::trunc) << bytes;
    RunToTheMap(folders, "a key \"Monee\" it does not know", "qs-damaged-save-second.png");
    EXPECT_EQ(e2e::Descrambled(user / "settings.txt.damaged"), settings);
    EXPECT_EQ(e2e::Descrambled(user / "settings.txt.damaged.2"), second);
    EXPECT_EQ(Copies(user),
              (std::vector<std::string>{"settings.txt.damaged", "settings.txt.damaged.2"}));

    // A hand-edited star count beyond the top, at the level the map shows, is held to three
    // stars, and kept like the rest.
    const std::string third =
        Replaced(e2e::Descrambled(user / "settings.txt"), "ProgressMain={ 1, 0, 0, 0, 0,",
                 "ProgressMain={ 1, 0, 0, 0, 9,");
    bytes = third;
    Engine::ScrambleBytes(bytes);
    std::ofstream(user / "settings.txt", std::ios::binary | std::ios::trunc) << bytes;
    RunToTheMap(folders, "\"ProgressMain\" in \"<LevelPackProgress>\" holds 9, outside 0 to 4",
                "qs-damaged-save-third.png");
    EXPECT_EQ(e2e::Descrambled(user / "settings.txt.damaged.3"), third);
    EXPECT_NE(e2e::Descrambled(user / "settings.txt").find("ProgressMain={ 1, 0, 0, 0, 4,"),
              std::string::npos);
    EXPECT_EQ(Copies(user),
              (std::vector<std::string>{"settings.txt.damaged", "settings.txt.damaged.2",
                                        "settings.txt.damaged.3"}));

    const std::string kept = e2e::Descrambled(user / "settings.txt.damaged");
    EXPECT_NE(kept.find("ProgressMain={ 4, 3, 2, 1, 0, 0 }"), std::string::npos) << kept;
    EXPECT_NE(kept.find("Money={ 120, 0, 5"), std::string::npos) << kept;
}

} // namespace
