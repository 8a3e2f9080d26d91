// The headless automatic tests: the real start-up, scenes and frames without a window play the
// fixture levels to the results the program's own automatic tests write, and a seed plays the
// same runs every time.

#include "AutoPlayRun.h"
#include "support/AutoTestResults.h"
#include "support/Fixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using AutoPlayTesting::Results;
using Engine::Testing::CopyScrambledLevel;
using Engine::Testing::ReadWholeFile;
using Engine::Testing::ResultFields;
using Engine::Testing::WriteAutoTests;

// A run's fields without the booster prefix and the time: moves, score, shuffles, % complete,
// goal moves and the three star moves.
std::vector<std::string> Outcome(const std::string& line)
{
    std::vector<std::string> fields = ResultFields(line);
    if (fields.size() == 10)
    {
        fields.erase(fields.begin() + 2);
        fields.erase(fields.begin());
    }
    return fields;
}

class HeadlessAutoPlayTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(folder.Made()); }

    fs::path User(const std::string& name)
    {
        const fs::path user = folder.Path() / name;
        fs::create_directories(user);
        return user;
    }

    int Play(const fs::path& user, const std::string& seed)
    {
        return AutoPlayTesting::Play(user, seed, Log());
    }
    fs::path Log() const { return folder.Path() / "log.txt"; }

    Engine::Testing::TempFolder folder{"qs-autoplay"};
};

// The fixture levels' results do not depend on the seed; they are those of the program's own
// automatic tests (tests/fixtures/levels/expected.txt).
TEST_F(HeadlessAutoPlayTest, PlaysTheFixtureLevelsAsTheProgramDoes)
{
    const fs::path user = User("fixtures");
    for (const char* level : {"level900.lvl", "level901.lvl", "level902.lvl", "level903.lvl"})
    {
        CopyScrambledLevel(level, user);
    }
    WriteAutoTests(user, "Enabled=1\n"
                         "<AutoTest>\n{\n   Level={ 900, 0 }\n   Runs=1\n}\n"
                         "<AutoTest>\n{\n   Level={ 901, 0 }\n   Runs=2\n"
                         "   GoodHintsPctg=100\n   Boosters={ 3, 15 }\n}\n"
                         "<AutoTest>\n{\n   Level={ 902, 0 }\n   Runs=1\n"
                         "   AddEndLevelBonus=1\n}\n"
                         "<AutoTest>\n{\n   Level={ 903, 0 }\n   Runs=1\n}\n");
    ASSERT_EQ(Play(user, "7"), 0) << ReadWholeFile(Log());

    const std::vector<std::vector<std::string>> results = Results(user);
    ASSERT_EQ(results.size(), 4u);
    const std::vector<std::vector<std::vector<std::string>>> expected = {
        {{"1", "60", "0", "120", "1", "1", "-1", "-1"}},
        {{"2", "120", "0", "12", "-1", "-1", "-1", "-1"},
         {"2", "120", "0", "12", "-1", "-1", "-1", "-1"}},
        {{"3", "3160", "0", "6320", "1", "1", "-1", "-1"}},
        {{"4", "250", "0", "100", "4", "-1", "-1", "-1"}},
    };
    // The seconds a run took are counted in 60 Hz frames, as on a player's screen: at the game's
    // own automatic step each frame of the move search costs 66 ms, and the last two levels'
    // runs took a second longer.
    const std::vector<std::vector<std::string>> seconds = {{"2"}, {"3", "3"}, {"2"}, {"6"}};
    for (size_t t = 0; t < expected.size(); ++t)
    {
        ASSERT_EQ(results[t].size(), expected[t].size() + 1) << "test " << t;
        for (size_t r = 0; r < expected[t].size(); ++r)
        {
            EXPECT_EQ(Outcome(results[t][r + 1]), expected[t][r]) << results[t][r + 1];
            EXPECT_EQ(ResultFields(results[t][r + 1])[2], seconds[t][r]) << results[t][r + 1];
        }
    }
    EXPECT_TRUE(results[1][1].starts_with("3_15_\t"));
}

// A shipped level refills at random: the same seed plays the same runs, another seed others.
TEST_F(HeadlessAutoPlayTest, ASeedPlaysTheSameRunsEveryTime)
{
    const std::string test = "Enabled=1\n<AutoTest>\n{\n   Level={ 1, 0 }\n   Runs=2\n"
                             "   AddEndLevelBonus=1\n}\n";
    std::vector<std::vector<std::string>> lines;
    for (const char* seed : {"1", "1", "2"})
    {
        const fs::path user = User(std::string("seed") + std::to_string(lines.size()));
        WriteAutoTests(user, test);
        ASSERT_EQ(Play(user, seed), 0) << ReadWholeFile(Log());
        const std::vector<std::vector<std::string>> results = Results(user);
        ASSERT_EQ(results.size(), 1u);
        ASSERT_EQ(results[0].size(), 3u);
        lines.push_back(results[0]);
    }
    EXPECT_EQ(lines[0], lines[1]);
    EXPECT_NE(lines[0], lines[2]);
}

TEST_F(HeadlessAutoPlayTest, RefusesAMissingSeedOrUserFolder)
{
    const fs::path user = User("args");
    EXPECT_EQ(Play(user, "x"), 2);
    EXPECT_EQ(Play(folder.Path() / "none", "1"), 2);
    EXPECT_FALSE(fs::exists(user / "shaders.desc"));
}
} // namespace
