// The shipped chain levels played on the built data by the program's own automatic player, as
// scripts/level-balance.sh plays them, every move left turned into bonuses at the end.
//
// Three stars ask for more than the goal with moves left: the end of a level turns each move
// left into a bonus worth more than the one before, so on thresholds that this end alone can
// pass, every early goal earned three stars whatever the play. The board's best move, played
// every time, reaches each goal early; the gold threshold of every level (and of its expert
// variant) lies above what that pace and its end give in most runs (scripts/level-balance.sh
// sets it above all but about the best tenth of them), so three stars ask for a faster goal
// or more points on the way. Each level is played nine times and fewer than half of its runs
// may end with three stars; at least three in four of them win. Level 1 stays easy to win: a casual
// player, who takes any of the better moves, wins every run.

#include "AutoPlayRun.h"
#include "Engine/Desc/DescBlocks.h"
#include "Engine/Desc/DescNode.h"
#include "Engine/Files/Scrambler.h"
#include "support/AutoTestResults.h"
#include "support/Fixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using Engine::Testing::ReadWholeFile;
using Engine::Testing::ResultFields;

constexpr int kRuns = 9;
// The levels are shared out among this many runs of the tool side by side.
constexpr size_t kProcesses = 3;

struct ShippedLevel
{
    int number = 0;
    // 0 a main level, 2 a branch level.
    int kind = 0;
    // As the result file names it: the number in three digits, "branch" for a branch level.
    std::string tag;
    bool hasExpert = false;
};

std::vector<ShippedLevel> ShippedLevels()
{
    std::vector<ShippedLevel> levels;
    const std::regex name("level([0-9]{3})(branch)?\\.lvl");
    for (const auto& entry : fs::directory_iterator(fs::path(QS_SOURCE_DIR) / "content/levels"))
    {
        std::smatch match;
        const std::string file = entry.path().filename().string();
        if (!std::regex_match(file, match, name))
        {
            continue;
        }
        ShippedLevel level;
        level.number = std::stoi(match[1].str());
        level.kind = match[2].matched ? 2 : 0;
        level.tag = match[1].str() + match[2].str();
        level.hasExpert = ReadWholeFile(entry.path()).find("<LevelExpert>") != std::string::npos;
        levels.push_back(level);
    }
    return levels;
}

std::string AutoTests(const std::vector<ShippedLevel>& levels, int percent)
{
    std::string text = "Enabled=1\n";
    for (const ShippedLevel& level : levels)
    {
        text += "<AutoTest>\n{\n   Level={ " + std::to_string(level.number) + ", " +
                std::to_string(level.kind) + " }\n   Runs=" + std::to_string(kRuns) +
                "\n   GoodHintsPctg=" + std::to_string(percent) + "\n   AddEndLevelBonus=1\n}\n";
    }
    return text;
}

// A saved progress with every level of every shipped pack passed, so that each level plays its
// expert variant.
std::string EverythingPassed()
{
    const Engine::DescNode packs(
        ReadWholeFile(fs::path(QS_SOURCE_DIR) / "content/levelpacks.desc"));
    const auto passed = [](const Engine::DescNode& pack, const char* key)
    {
        std::vector<int32_t> levels;
        pack.GetIntList(key, levels);
        std::string list = "{ ";
        for (size_t i = 0; i < levels.size(); ++i)
        {
            list += i == 0 ? "2" : ", 2";
        }
        return list + " }";
    };
    std::string text;
    Engine::ForEachBlock(packs, "<LevelPack>",
                         [&](const Engine::DescNode& pack)
                         {
                             std::string name;
                             pack.GetString("Name", name);
                             text += "<LevelPackProgress>\n{\n   Name=" + name +
                                     "\n   ProgressMain=" + passed(pack, "Levels") +
                                     "\n   ProgressAlchemy=" + passed(pack, "Alchemy") +
                                     "\n   ProgressBranch=" + passed(pack, "Branches") + "\n}\n";
                         });
    Engine::ScrambleBytes(text);
    return text;
}

class ShippedLevelsPlayTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(folder.Made()); }

    // The runs' result lines by level, the levels shared out among user folders of their own,
    // each played by the tool with the same seed.
    std::map<std::string, std::vector<std::vector<std::string>>>
    PlayAll(const std::string& name, const std::vector<ShippedLevel>& levels, int percent,
            const std::string& settings = "")
    {
        std::vector<fs::path> users;
        std::vector<pid_t> started;
        for (size_t p = 0; p < std::min(kProcesses, levels.size()); ++p)
        {
            std::vector<ShippedLevel> share;
            for (size_t i = p; i < levels.size(); i += kProcesses)
            {
                share.push_back(levels[i]);
            }
            const fs::path user = folder.Path() / (name + std::to_string(p));
            fs::create_directories(user);
            Engine::Testing::WriteAutoTests(user, AutoTests(share, percent));
            if (!settings.empty())
            {
                std::ofstream(user / "settings.txt", std::ios::binary) << settings;
            }
            users.push_back(user);
            started.push_back(AutoPlayTesting::Start(user, "1", Log(user)));
        }
        std::map<std::string, std::vector<std::vector<std::string>>> runs;
        for (size_t p = 0; p < users.size(); ++p)
        {
            EXPECT_EQ(AutoPlayTesting::Wait(started[p]), 0) << ReadWholeFile(Log(users[p]));
            for (const fs::path& file : Engine::Testing::AutoTestResultFiles(users[p]))
            {
                // "autotest_" + tag + "_" + the date and time.
                const std::string stem = file.filename().string().substr(9);
                const std::string tag = stem.substr(0, stem.find('_'));
                const std::vector<std::string> lines =
                    Engine::Testing::SplitCrLf(ReadWholeFile(file));
                for (size_t i = 1; i < lines.size(); ++i)
                {
                    runs[tag].push_back(ResultFields(lines[i]));
                }
            }
        }
        return runs;
    }

    static fs::path Log(const fs::path& user) { return user.string() + ".log"; }

    // At least three in four runs of each level won, fewer than half with three stars.
    static void ExpectWonWithoutThreeStarsMostly(
        const std::vector<ShippedLevel>& levels,
        const std::map<std::string, std::vector<std::vector<std::string>>>& runs)
    {
        for (const ShippedLevel& level : levels)
        {
            SCOPED_TRACE("level " + level.tag);
            const auto found = runs.find(level.tag);
            ASSERT_NE(found, runs.end());
            ASSERT_EQ(found->second.size(), static_cast<size_t>(kRuns));
            int threeStars = 0;
            int lost = 0;
            std::string scores;
            for (const std::vector<std::string>& fields : found->second)
            {
                ASSERT_EQ(fields.size(), 10u);
                lost += fields[6] == "-1" ? 1 : 0;
                threeStars += fields[9] != "-1" ? 1 : 0;
                scores += " " + fields[3];
            }
            EXPECT_LE(lost * 4, kRuns) << lost << " of " << kRuns << " runs of the best move lost";
            EXPECT_LT(threeStars * 2, kRuns)
                << threeStars << " of " << kRuns << " runs of the best move earned three stars;"
                << " final scores:" << scores;
        }
    }

    Engine::Testing::TempFolder folder{"qs-shipped-play"};
};

TEST_F(ShippedLevelsPlayTest, ThreeStarsAskForMoreThanTheBestMovesGoalWithItsMovesLeft)
{
    const std::vector<ShippedLevel> levels = ShippedLevels();
    ASSERT_GE(levels.size(), 13u);
    ExpectWonWithoutThreeStarsMostly(levels, PlayAll("levels", levels, 0));

    std::vector<ShippedLevel> experts;
    for (const ShippedLevel& level : levels)
    {
        if (level.hasExpert)
        {
            experts.push_back(level);
        }
    }
    ASSERT_FALSE(experts.empty());
    ExpectWonWithoutThreeStarsMostly(experts, PlayAll("experts", experts, 0, EverythingPassed()));
}

TEST_F(ShippedLevelsPlayTest, ACasualPlayerWinsLevelOne)
{
    const std::vector<ShippedLevel> first = {{1, 0, "001", false}};
    const auto runs = PlayAll("casual", first, 100);
    const auto found = runs.find("001");
    ASSERT_NE(found, runs.end());
    ASSERT_EQ(found->second.size(), static_cast<size_t>(kRuns));
    for (const std::vector<std::string>& fields : found->second)
    {
        ASSERT_EQ(fields.size(), 10u);
        EXPECT_NE(fields[6], "-1") << "score " << fields[3];
    }
}

} // namespace
