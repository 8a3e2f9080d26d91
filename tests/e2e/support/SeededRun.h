#pragma once

// A returning player's run of the real program from seeded files: the shipped data copied into a
// fresh run folder, the player's settings seeded with the player standing at a level, a per-user
// level file that replaces the shipped one, and the folders whose reads the tests watch.

#include "e2e/support/FileReads.h"
#include "e2e/support/GameProcess.h"
#include "e2e/support/MapScreen.h"

#include "Engine/Files/Scrambler.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace e2e
{

// The run's folders with the data and the seeded settings; `fixture`, when not empty, is written
// as the per-user file of `level`, scrambled as the game reads it.
inline std::unique_ptr<RunFolders> SeededFolders(const std::string& name,
                                                 const std::string& settings,
                                                 const std::string& level, std::string fixture = "")
{
    namespace fs = std::filesystem;
    auto folders = std::make_unique<RunFolders>(name);
    fs::copy(fs::path(QS_BUILD_DIR) / "data", folders->data, fs::copy_options::recursive);
    fs::create_directories(folders->UserFolder());
    SeedPlayer(*folders, settings, level);
    if (!fixture.empty())
    {
        Engine::ScrambleBytes(fixture);
        std::ofstream(folders->UserFolder() / level, std::ios::binary) << fixture;
    }
    return folders;
}

// A level whose every cell holds a chip of colour 1, so that any chain reaches its goal of 10 at
// the first move; with more moves, the end turns the rest into bonuses (flown in when
// `bonusesOnField`, else scored in place).
inline std::string OneColourLevel(int fullMoves, bool bonusesOnField)
{
    std::string text = "<Level>\n{\n   Subset={ 1, 2, 3, 4 }\n   Mode=0\n   FullMoves=" +
                       std::to_string(fullMoves) +
                       "\n   CompleteScore=10\n   SilverScore=20\n   GoldScore=1000000\n"
                       "   ShuffleColors=0\n   BonusesOnFieldEnabled=" +
                       std::string(bonusesOnField ? "1" : "0") + "\n   Field={\n";
    for (int row = 0; row < 7; ++row)
    {
        text += "      1 1 1 1 1 1 1\n";
    }
    return text + "   }\n}\n";
}

// The data folders and the per-user folder, whose reads tell the scenes the program enters.
inline std::unique_ptr<FileReads> WatchReads(const RunFolders& folders)
{
    return std::make_unique<FileReads>(std::vector<std::filesystem::path>{
        folders.data, folders.data / "layouts", folders.data / "animations",
        folders.data / "levels", folders.data / "sounds", folders.UserFolder()});
}

} // namespace e2e
