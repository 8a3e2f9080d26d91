/*
 * Checks automatic level tests from their description to their result files: reading the list,
 * preparing a run, formatting result lines, and writing out and passing over finished tests. The
 * pieces work on shared globals: AutoTestList holds the tests, AutoTestIndex says which is current
 * and AutoTestForceStop asks for an early end. LoadAll fills the list, PrepareCurrentTest sets
 * what a run starts from, and SkipFinishedTests writes files and moves the index on. Plain
 * formatting is checked without a fixture; tests that use files or those globals run in
 * AutoTestFileTest, which resets the globals on both sides and fixes the clock.
 */
#include "game/play/AutoTest.h"
#include "Engine/Desc/DescNode.h"
#include "Engine/Files/FileSystem.h"
#include "Engine/Platform/Clock.h"
#include "game/board/LevelDesc.h"
#include "game/play/StartAutoTestScene.h"
#include "game/shell/MainLoop.h"
#include "game/values/GameplaySettings.h"
#include "game/values/LevelId.h"
#include "support/FileSystemTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

// std::tm counts years from 1900 and months from 0, so 2027, 1, 5 is stored as 127, 0, 5. The
// weekday and daylight-saving fields stay zero, as nothing here normalises the value.
std::tm LocalAt(int year, int month, int day, int hour, int minute, int second)
{
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    return local;
}

// The level number is padded to three digits but not cut: 7 becomes 007 and 1234 stays whole. A
// non-zero second number is not enough for the branch mark, since {5, 2} gets it and {99, 1} does
// not.
TEST(AutoTestFileName, PadsTheLevelNumberMarksBranchesAndJoinsTheLocalTime)
{
    struct Case
    {
        LevelId level;
        std::tm local;
        const char* name;
    };
    const Case cases[] = {
        {{7, 0}, LocalAt(2027, 1, 5, 3, 4, 9), "autotest_007_2027_01_05_03_04_09.txt"},
        {{12, 0}, LocalAt(2026, 12, 31, 23, 59, 58), "autotest_012_2026_12_31_23_59_58.txt"},
        {{99, 0}, LocalAt(2026, 6, 1, 0, 0, 0), "autotest_099_2026_06_01_00_00_00.txt"},
        {{100, 0}, LocalAt(2026, 6, 1, 0, 0, 0), "autotest_100_2026_06_01_00_00_00.txt"},
        {{123, 0}, LocalAt(2026, 6, 1, 0, 0, 0), "autotest_123_2026_06_01_00_00_00.txt"},
        {{1234, 0}, LocalAt(2026, 6, 1, 0, 0, 0), "autotest_1234_2026_06_01_00_00_00.txt"},
        {{5, 2}, LocalAt(2026, 6, 1, 10, 20, 30), "autotest_005branch_2026_06_01_10_20_30.txt"},
        {{99, 1}, LocalAt(2026, 6, 1, 10, 20, 30), "autotest_099_2026_06_01_10_20_30.txt"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(AutoTest::ResultFileName(c.level, c.local), c.name);
    }
}

// Seconds are cut, not rounded, so 7.99 is written as 7. The per cent is not capped: 3160 points
// of 1000 give 316. A move count of -1 is written as it is. Booster ids share the first field,
// each followed by "_", and with no boosters that field is empty but keeps its tab.
TEST(AutoTestResultLine, EndsEveryFieldWithATabAndListsEveryBoosterId)
{
    struct Case
    {
        std::vector<int32_t> boosters;
        int32_t moves;
        float seconds;
        int32_t score;
        int32_t shuffles;
        int32_t goalMoves;
        std::vector<int32_t> starMoves;
        const char* line;
    };
    // CompleteScore 1000: the score gives the per cent.
    const Case cases[] = {
        {{}, 1, 0.4f, 60, 0, 1, {1, -1, -1}, "\t1\t0\t60\t0\t6\t1\t1\t-1\t-1\t"},
        // An id outside 0..12 is not chosen for the level but still written.
        {{3, 15}, 2, 7.99f, 120, 2, -1, {-1, -1, -1}, "3_15_\t2\t7\t120\t2\t12\t-1\t-1\t-1\t-1\t"},
        {{0}, 12, 61.5f, 3160, 1, 3, {3, 5, 12}, "0_\t12\t61\t3160\t1\t316\t3\t3\t5\t12\t"},
        // The goal reached on the fourth move, the first star on the second: each in its field.
        {{}, 5, 3.0f, 1500, 0, 4, {2, -1, -1}, "\t5\t3\t1500\t0\t150\t4\t2\t-1\t-1\t"},
    };
    for (const Case& c : cases)
    {
        // A new description for each row keeps the moves, time and star moves of one case out of
        // the next.
        LevelDesc level;
        level.Mode = 0;
        level.CompleteScore = 1000;
        level.SetMovesUsed(c.moves);
        level.SetElapsedTime(c.seconds);
        level.Score = c.score;
        level.GoalReachedMoves = c.goalMoves;
        for (size_t i = 0; i < 3; ++i)
        {
            level.StarMoves[i] = c.starMoves[i];
        }
        EXPECT_EQ(AutoTest::FormatResultLine(c.boosters, level, c.shuffles), c.line);
    }
}

// The last line gets its CrLf too, so the text can be built by appending to each line alike, with
// no special case at the end.
TEST(AutoTestResultLine, TheFileEndsEveryLineWithCrLf)
{
    AutoTest test;
    test.AddHeaderLine();
    test.Lines.push_back("\t1\t");
    EXPECT_EQ(test.ResultsText(), std::string(AutoTest::kHeaderLine) + "\r\n" + "\t1\t" + "\r\n");
    EXPECT_EQ(std::string(AutoTest::kHeaderLine),
              "Booster\tMoves\tTime\tScore\tShuffles\t% complete\tCompleteMoves\tOneStarMoves\t"
              "TwoStarsMoves\tThreeStarsMoves\t");
}

// The list, index, stop flag and enabled switch outlive a test, so they are reset before and after
// each one. A test puts its files in place and then calls Init itself, because SetUp leaves the
// file system uninitialised.
class AutoTestFileTest : public Engine::Testing::FileSystemTest
{
protected:
    void SetUp() override
    {
        FileSystemTest::SetUp();
        Reset();
        // Result file names carry the time to the second. With a fixed clock, a name worked out in
        // the test equals the one WriteResults builds later.
        Engine::TestClock::Set(Engine::UnixTime{1800000000, 0});
    }
    void TearDown() override
    {
        Reset();
        Engine::TestClock::Set(std::nullopt);
        MainLoop::QuitRequested = false;
        FileSystemTest::TearDown();
    }
    static void Reset()
    {
        AutoTestList.clear();
        AutoTestIndex = 0;
        AutoTestForceStop = false;
        AutoTestFilesWritten.clear();
        SetAutoTestsEnabled(false);
    }
    void Init() { Engine::FileSystem::Init(); }

    // The order of a directory iteration is unspecified, so the names are sorted before they are
    // compared with a list.
    std::vector<std::string> UserFiles() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Root / "user"))
        {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

// A test whose level list has fewer than two numbers is skipped, the good-hints share is held to
// 0..100, a test with 0 runs plays none, and the removal time added is never negative. Two result
// files of one name in one second get "_" and the test's index
// (AutoTestFileTest.ResultsArePlainInTheUserFolderAndTwoInOneSecondDoNotOverwrite). The start-bonus
// indices are reset and the current level set before each run, and a run takes no life, adds no try
// and leaves the player's level alone
// (AutoTestFileTest.ARunIsPreparedWithTheTestsLevelAndOnlyItsKnownBoosters).
TEST_F(AutoTestFileTest, ReadsTheTestsPlainAndSkipsOrMendsFaultyOnes)
{
    // Six blocks go in and three come out. { 8 } has one number, the next block has no Level at
    // all, and AutoTests is a different block name. A third number, as in { 11, 0, 4 }, is
    // ignored.
    Put("data/autotests.desc", "Enabled=1\n"
                               "<AutoTest>\n{\n Level={ 7, 2 }\n Runs=3\n GoodHintsPctg=40\n"
                               " AddEndLevelBonus=1\n Boosters={ 3, 15 }\n}\n"
                               "<AutoTest>\n{\n Level={ 8 }\n Runs=3\n}\n"
                               "<AutoTest>\n{\n Runs=3\n}\n"
                               "<AutoTests>\n{\n Level={ 9, 0 }\n}\n"
                               "<AutoTest>\n{\n Level={ 10, 0 }\n GoodHintsPctg=-5\n}\n"
                               "<AutoTest>\n{\n Level={ 11, 0, 4 }\n GoodHintsPctg=250\n}\n");
    Init();
    // Leftovers of an earlier load: they must be gone afterwards, or the new list would start at
    // its sixth test or stop at once.
    AutoTestIndex = 5;
    AutoTestForceStop = true;
    AutoTest::LoadAll("autotests.desc");

    EXPECT_TRUE(AutoTestsEnabled());
    EXPECT_EQ(AutoTestIndex, 0u);
    EXPECT_FALSE(AutoTestForceStop);
    ASSERT_EQ(AutoTestList.size(), 3u);
    const AutoTest& first = AutoTestList[0];
    EXPECT_EQ(first.Level, (LevelId{7, 2}));
    EXPECT_EQ(first.Runs, 3);
    EXPECT_EQ(first.GoodHintsPctg, 40);
    EXPECT_TRUE(first.AddEndLevelBonus);
    EXPECT_EQ(first.Boosters, (std::vector<int32_t>{3, 15}));
    EXPECT_EQ(first.RunsDone, 0);
    // Loading already adds the header, so a test with no runs still has a line to write.
    EXPECT_EQ(first.Lines, std::vector<std::string>{AutoTest::kHeaderLine});
    // A negative share would divide by zero in the move choice.
    EXPECT_EQ(AutoTestList[1].Level, (LevelId{10, 0}));
    EXPECT_EQ(AutoTestList[1].GoodHintsPctg, 0);
    EXPECT_EQ(AutoTestList[1].Runs, 0);
    EXPECT_FALSE(AutoTestList[1].AddEndLevelBonus);
    EXPECT_EQ(AutoTestList[2].Level, (LevelId{11, 0}));
    EXPECT_EQ(AutoTestList[2].GoodHintsPctg, 100);
}

TEST_F(AutoTestFileTest, WithoutAnEnabledKeyTheTestsAreLoadedButNotRun)
{
    Put("data/autotests.desc", "<AutoTest>\n{\n Level={ 1, 0 }\n Runs=1\n}\n");
    Init();
    AutoTest::LoadAll("autotests.desc");
    EXPECT_FALSE(AutoTestsEnabled());
    EXPECT_EQ(AutoTestList.size(), 1u);
}

TEST_F(AutoTestFileTest, APerUserFileShadowsTheDataOneAndAMissingOrGarbledFileLoadsNothing)
{
    Put("data/autotests.desc", "Enabled=0\n<AutoTest>\n{\n Level={ 1, 0 }\n}\n");
    Put("user/autotests.desc", "Enabled=1\n<AutoTest>\n{\n Level={ 900, 0 }\n}\n");
    Init();
    AutoTest::LoadAll("autotests.desc");
    EXPECT_TRUE(AutoTestsEnabled());
    ASSERT_EQ(AutoTestList.size(), 1u);
    EXPECT_EQ(AutoTestList[0].Level.number, 900);

    // Empty text, a block cut off inside its level list, and stray bytes: each must leave no
    // half-read test behind.
    for (const char* text : {"", "<AutoTest>\n{\n Level={ 1,", "\x01\xff{{}}=\n"})
    {
        Reset();
        AutoTest::LoadText(text);
        EXPECT_FALSE(AutoTestsEnabled());
        EXPECT_TRUE(AutoTestList.empty());
    }
    Reset();
    AutoTest::LoadAll("missing.desc");
    EXPECT_TRUE(AutoTestList.empty());
}

TEST_F(AutoTestFileTest, ResultsArePlainInTheUserFolderAndTwoInOneSecondDoNotOverwrite)
{
    Init();
    const std::string stamp =
        AutoTest::ResultFileName({4, 0}, Engine::LocalTime(Engine::NowSeconds()));
    // The list gets its full size before references into it are taken; growing it inside the loop
    // could leave them dangling.
    AutoTestList.resize(2);
    for (uint32_t i = 0; i < 2; ++i)
    {
        AutoTest& test = AutoTestList[i];
        test.Level = {4, 0};
        test.AddHeaderLine();
        test.Lines.push_back("\t" + std::to_string(i) + "\t");
        AutoTestIndex = i;
        test.WriteResults();
    }
    // Dropping the four characters of ".txt" leaves room for the index, here 1, since the second
    // test writes while AutoTestIndex is 1. The expected order below holds because '.' sorts
    // before '_'.
    const std::string second = stamp.substr(0, stamp.size() - 4) + "_1.txt";
    EXPECT_EQ(UserFiles(), (std::vector<std::string>{stamp, second}));
    EXPECT_EQ(Get("user/" + stamp), std::string(AutoTest::kHeaderLine) + "\r\n\t0\t\r\n");
    EXPECT_EQ(Get("user/" + second), std::string(AutoTest::kHeaderLine) + "\r\n\t1\t\r\n");
}

// The start scene's pass over finished tests: runs wanted per test, whether a stop was asked for;
// the files written, the test it stops at and whether the program is to go on.
TEST_F(AutoTestFileTest, FinishedTestsAreWrittenAndPassedOverWhereverTheyStand)
{
    struct Case
    {
        std::vector<int32_t> runs;
        std::vector<int32_t> done;
        bool forceStop;
        size_t files;
        uint32_t index;
        bool goOn;
    };
    // A test counts as finished once its done runs reach the wanted ones, so -3 wanted with 0 done
    // is finished. In the third row tests 0, 1 and 2 are finished: three files are written and the
    // index stops at 3, whose two runs are still to be played. When the index reaches the end of
    // the list, the program is not to go on.
    const Case cases[] = {
        {{1, 2}, {0, 0}, false, 0, 0, true},
        {{0, 0, 1}, {0, 0, 0}, false, 2, 2, true},
        {{1, 0, 0, 2}, {1, 0, 0, 0}, false, 3, 3, true},
        {{1, 0}, {1, 0}, false, 2, 2, false},
        {{-3}, {0}, false, 1, 1, false},
        // A stop writes the current test, even unfinished, and nothing after it.
        {{5, 0, 1}, {2, 0, 0}, true, 1, 1, false},
    };
    Init();
    for (const Case& c : cases)
    {
        Reset();
        // Files are counted per row, so those of the row before must be gone first.
        std::filesystem::remove_all(Root / "user");
        std::filesystem::create_directories(Root / "user");
        Init();
        for (size_t i = 0; i < c.runs.size(); ++i)
        {
            AutoTest test;
            // Each test gets a level of its own, which keeps the file names apart even though the
            // clock stands still.
            test.Level = {static_cast<int32_t>(i + 1), 0};
            test.Runs = c.runs[i];
            test.RunsDone = c.done[i];
            test.AddHeaderLine();
            AutoTestList.push_back(test);
        }
        AutoTestForceStop = c.forceStop;
        EXPECT_EQ(StartAutoTestScene::SkipFinishedTests(), c.goOn);
        EXPECT_EQ(UserFiles().size(), c.files);
        EXPECT_EQ(AutoTestIndex, c.index);
    }
}

// Each run starts from the test's own level and boosters only.
TEST_F(AutoTestFileTest, ARunIsPreparedWithTheTestsLevelAndOnlyItsKnownBoosters)
{
    Init();
    AutoTest test;
    test.Level = {3, 0};
    test.Runs = 1;
    // Ids outside 0..12 are left out and the rest keep their order, so 3, 15, -1, 12, 0 becomes 3,
    // 12, 0.
    test.Boosters = {3, 15, -1, 12, 0};
    AutoTestList.push_back(test);
    // The level, booster and start indices are set to other values first, so the checks below fail
    // if preparing a run leaves any of them alone.
    CurrentLevelId = {1, 0};
    TheLevelDesc.StatRecord.StartBoosters = {5};
    GameplaySettings::WildcardAtStartIndex = 1;
    GameplaySettings::LightningAtStartIndex = 2;

    StartAutoTestScene::PrepareCurrentTest();

    EXPECT_EQ(CurrentLevelId, (LevelId{3, 0}));
    EXPECT_EQ(TheLevelDesc.StatRecord.StartBoosters, (std::vector<int32_t>{3, 12, 0}));
    EXPECT_EQ(GameplaySettings::WildcardAtStartIndex, -1);
    EXPECT_EQ(GameplaySettings::LightningAtStartIndex, -1);
    // The fixture does not reset these two globals, so the test puts them back itself.
    TheLevelDesc = LevelDesc();
    CurrentLevelId = LevelId{};
}

} // namespace
