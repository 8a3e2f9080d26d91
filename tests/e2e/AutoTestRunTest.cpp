#include "e2e/support/GameProcess.h"
#include "support/AutoTestResults.h"
#include "support/Fixtures.h"

#include "Engine/Files/TextCodec.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

namespace
{
using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Automatic play runs on the frames' real time: the runs of a test take 20 to 30 s, in the
// sanitizer build of the program too, and only a machine whose frames take longer than the 66 ms
// step stretches them. The wait leaves eight times that, within the end-to-end tests' time-out.
constexpr std::chrono::seconds kRunsTimeOut = 240s;

using Engine::Testing::AutoTestResultFiles;
using Engine::Testing::CopyScrambledLevel;
using Engine::Testing::ReadWholeFile;
using Engine::Testing::ResultFields;
using Engine::Testing::SplitCrLf;
using Engine::Testing::WriteAutoTests;

struct ExpectedRun
{
    const char* prefix;
    // The result line without the Time field (it follows the level clock of the real frames).
    std::vector<std::string> fields;
};

// The fixture levels hold only fixed chains of three, so their results do not depend on the
// seed. A test with no runs stands between them and is passed over.
TEST(AutoTestRun, PlaysTheFixtureLevelsWritesOneFilePerTestAndQuits)
{
    e2e::RunFolders folders("autotests");
    fs::copy(fs::path(QS_BUILD_DIR) / "data", folders.data, fs::copy_options::recursive);
    const fs::path user = folders.UserFolder();
    fs::create_directories(user);
    for (const char* level : {"level900.lvl", "level901.lvl", "level902.lvl"})
    {
        CopyScrambledLevel(level, user);
    }
    WriteAutoTests(user, "Enabled=1\n"
                         "<AutoTest>\n{\n   Level={ 900, 0 }\n   Runs=1\n}\n"
                         "<AutoTest>\n{\n   Level={ 1, 0 }\n   Runs=0\n}\n"
                         "<AutoTest>\n{\n   Level={ 901, 0 }\n   Runs=2\n"
                         "   GoodHintsPctg=100\n   Boosters={ 3, 15 }\n}\n"
                         "<AutoTest>\n{\n   Level={ 902, 0 }\n   Runs=1\n"
                         "   AddEndLevelBonus=1\n}\n");

    e2e::GameProcess game(folders);
    ASSERT_TRUE(e2e::WaitFor([&] { return !game.Running(); }, kRunsTimeOut)) << game.Output();
    EXPECT_EQ(game.Stop(SIGTERM, 5s), 0) << game.Output();

    const std::vector<fs::path> files = AutoTestResultFiles(user);
    ASSERT_EQ(files.size(), 4u);
    const char* const prefixes[] = {"autotest_001_", "autotest_900_", "autotest_901_",
                                    "autotest_902_"};
    for (size_t i = 0; i < files.size(); ++i)
    {
        EXPECT_TRUE(files[i].filename().string().starts_with(prefixes[i])) << files[i];
        EXPECT_EQ(files[i].extension(), ".txt");
    }

    const std::string header = "Booster\tMoves\tTime\tScore\tShuffles\t% complete\tCompleteMoves\t"
                               "OneStarMoves\tTwoStarsMoves\tThreeStarsMoves\t";
    EXPECT_EQ(SplitCrLf(ReadWholeFile(files[0])), std::vector<std::string>{header});

    // Moves, Score, Shuffles, % complete, CompleteMoves, OneStar, TwoStars, ThreeStars.
    const std::vector<std::vector<ExpectedRun>> expected = {
        {{"", {"1", "60", "0", "120", "1", "1", "-1", "-1"}}},
        {{"3_15_", {"2", "120", "0", "12", "-1", "-1", "-1", "-1"}},
         {"3_15_", {"2", "120", "0", "12", "-1", "-1", "-1", "-1"}}},
        {{"", {"3", "3160", "0", "6320", "1", "1", "-1", "-1"}}},
    };
    for (size_t t = 0; t < expected.size(); ++t)
    {
        const std::vector<std::string> lines = SplitCrLf(ReadWholeFile(files[t + 1]));
        ASSERT_EQ(lines.size(), expected[t].size() + 1) << files[t + 1];
        EXPECT_EQ(lines[0], header);
        for (size_t r = 0; r < expected[t].size(); ++r)
        {
            const std::string& line = lines[r + 1];
            SCOPED_TRACE(files[t + 1].filename().string() + ": " + line);
            ASSERT_EQ(line.back(), '\t');
            std::vector<std::string> fields = ResultFields(line);
            ASSERT_EQ(fields.size(), 10u);
            EXPECT_EQ(fields[0], expected[t][r].prefix);
            EXPECT_LE(std::stoi(fields[2]), 10) << "whole seconds of a short automatic run";
            fields.erase(fields.begin() + 2);
            fields.erase(fields.begin());
            EXPECT_EQ(fields, expected[t][r].fields);
        }
    }

    for (const char* saved : {"statistics.txt", "rfm.txt", "ap.txt"})
    {
        EXPECT_TRUE(fs::exists(user / saved)) << saved;
    }
}

// Levels with hidden tasks of both modes: the run scene's HUD moves the task window on, so the
// automatic player shows and wins every task, and the run changes nothing of the player's.
TEST(AutoTestRun, HiddenTasksOfBothModesAreWonAndThePlayersLevelStays)
{
    e2e::RunFolders folders("autotests-tasks");
    fs::copy(fs::path(QS_BUILD_DIR) / "data", folders.data, fs::copy_options::recursive);
    const fs::path user = folders.UserFolder();
    fs::create_directories(user);
    for (const char* level : {"level903.lvl", "level904.lvl"})
    {
        CopyScrambledLevel(level, user);
    }
    WriteAutoTests(user, "Enabled=1\n"
                         "<AutoTest>\n{\n   Level={ 903, 0 }\n   Runs=2\n}\n"
                         "<AutoTest>\n{\n   Level={ 904, 0 }\n   Runs=2\n}\n");

    e2e::GameProcess game(folders);
    ASSERT_TRUE(e2e::WaitFor([&] { return !game.Running(); }, kRunsTimeOut)) << game.Output();
    EXPECT_EQ(game.Stop(SIGTERM, 5s), 0) << game.Output();

    const std::vector<fs::path> files = AutoTestResultFiles(user);
    ASSERT_EQ(files.size(), 2u);
    // Moves, Score, Shuffles, % complete, CompleteMoves, OneStar, TwoStars, ThreeStars: the goal
    // is reached on the last move and no star ever is.
    const std::vector<std::string> expected = {"4", "250", "0", "100", "4", "-1", "-1", "-1"};
    for (const fs::path& file : files)
    {
        const std::vector<std::string> lines = SplitCrLf(ReadWholeFile(file));
        ASSERT_EQ(lines.size(), 3u) << file;
        for (size_t r = 1; r < lines.size(); ++r)
        {
            SCOPED_TRACE(file.filename().string() + ": " + lines[r]);
            std::vector<std::string> fields = ResultFields(lines[r]);
            ASSERT_EQ(fields.size(), 10u);
            fields.erase(fields.begin() + 2);
            fields.erase(fields.begin());
            EXPECT_EQ(fields, expected);
        }
    }
    // The players file, when written at all, keeps the player's level.
    if (fs::exists(user / "players.txt"))
    {
        const std::string bytes = ReadWholeFile(user / "players.txt");
        std::u16string text;
        ASSERT_TRUE(Engine::DecodeWideText(reinterpret_cast<const uint8_t*>(bytes.data()),
                                           bytes.size(), text, true));
        EXPECT_EQ(text.find(u"level90"), std::u16string::npos);
    }
}
} // namespace
