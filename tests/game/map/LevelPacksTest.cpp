/*
 * Checks how level packs are loaded, looked up, advanced by play, and saved and read back. Packs
 * live in static state, so a test loads a description, acts through LevelPacks and its packs, and
 * often compares one compact text of the whole state; the fixtures clear the packs at teardown.
 * Loading leaves progress at zero, and ReadProgress is the step that opens the first level and
 * whatever saved passes have earned. Progress 0 means locked, 1 open, and a passed level holds its
 * stars plus one. The last test compares the shipped packs with the level files on disk.
 */
#include "game/map/LevelPacks.h"

#include "Engine/Files/Scrambler.h"
#include "game/profile/ProfileTestSupport.h"
#include "support/FileSystemTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{

using ::testing::HasSubstr;

// Gives number and kind as text, so a failed comparison or a case message names the level, for
// example (7,1) for the alchemy level on main level 7.
std::string ToText(const LevelId& level)
{
    return "(" + std::to_string(level.number) + "," + std::to_string(level.kind) + ")";
}

// The separator goes in front of an entry once there is text, so the result has no trailing space
// and an empty list gives an empty string. Two entries of progress 4 with 2 tries and 3 with 1 try
// read 4/2 3/1.
std::string EntriesText(const std::vector<LevelProgressEntry>& entries)
{
    std::string text;
    for (const LevelProgressEntry& entry : entries)
    {
        text += (text.empty() ? "" : " ") + std::to_string(entry.Progress) + "/" +
                std::to_string(entry.Tries);
    }
    return text;
}

// Every pack as name[main|alchemy|branch], each entry progress/tries.
std::string State()
{
    std::string text;
    for (const auto& pack : LevelPacks::Packs)
    {
        // A pack without entries still prints its name and both bars, as in gamma[||], so a pack
        // that vanished or gained an entry changes the text.
        text += (text.empty() ? "" : " ") + pack->Name + "[" + EntriesText(pack->Levels) + "|" +
                EntriesText(pack->Alchemy) + "|" + EntriesText(pack->Branches) + "]";
    }
    return text;
}

// Runs the real writer into memory, so a test can compare the saved text or hand it straight back
// to ReadProgress.
std::string WrittenProgress()
{
    Engine::DescWriter writer;
    LevelPacks::WriteProgress(writer);
    return writer.Text();
}

class LevelPacksTest : public Engine::Testing::FileSystemTest
{
protected:
    void TearDown() override
    {
        // The packs are static and would outlive the test, so they go here rather than with the
        // fixture object.
        LevelPacks::Clear();
        FileSystemTest::TearDown();
    }

    // The text is taken by value because it is scrambled in place before it is stored. Clearing
    // first lets one test load several times, each load starting again from zero progress; the
    // round trips depend on that. The file is put under data/ but loaded by its bare name.
    void LoadPacks(std::string text)
    {
        LevelPacks::Clear();
        Engine::ScrambleBytes(text);
        Put("data/levelpacks.desc", text);
        Engine::FileSystem::Init();
        LevelPacks::Load("levelpacks.desc");
    }

    void LoadFixture() { LoadPacks(ProfileTesting::ReadFile(FixturePath())); }

    static std::string FixturePath()
    {
        return std::string(QS_TEST_FIXTURES) + "/map/levelpacks.desc";
    }
};

// The state of a new game: alpha has four main levels, one alchemy level and two branches, beta
// has three, one and one, and gamma has none. The single 1/0 is main level 1, open and not yet
// tried.
constexpr const char* kFresh =
    "alpha[1/0 0/0 0/0 0/0|0/0|0/0 0/0] beta[0/0 0/0 0/0|0/0|0/0] gamma[||]";

TEST_F(LevelPacksTest, LoadsPacksInFileOrderAndAddressesEntriesByKind)
{
    LoadFixture();
    ASSERT_EQ(LevelPacks::Packs.size(), 3u) << "the <Other> section is not a pack";
    const LevelPack& alpha = *LevelPacks::Packs[0];
    EXPECT_EQ(LevelPacks::Packs[1]->Type, 1);
    EXPECT_EQ(alpha.Type, 0);
    EXPECT_EQ(LevelPacks::FindByName("beta"), LevelPacks::Packs[1].get());
    // The lookup is case sensitive, which is also why a saved block named Alpha is skipped in the
    // start-up test.
    EXPECT_EQ(LevelPacks::FindByName("Beta"), nullptr);
    EXPECT_EQ(LevelPacks::FindByLevelId(6), LevelPacks::Packs[1].get());
    EXPECT_EQ(LevelPacks::FindByLevelId(40), nullptr);
    // The marker is one past the highest main level: beta ends at 7, which gives 8 with kind 0.
    EXPECT_EQ(LevelPacks::EndMarker, (LevelId{8, 0}))
        << "a trailing pack without main levels must not turn the marker into level 1";

    // The level name is expected to be empty exactly where the entry is missing, so both queries
    // must agree on what the pack holds.
    struct EntryCase
    {
        LevelId level;
        bool has;
        std::string name;
    };
    // A number alone does not decide: level 3 has a main and a comics entry in alpha but no
    // alchemy entry. Kind 0 is main, 1 alchemy, 2 branch and 3 comics; kind 4 and a number outside
    // the pack both count as missing.
    const EntryCase cases[] = {
        {{2, 0}, true, "level002"}, {{2, 1}, true, "alchemy002"},
        {{3, 1}, false, ""},        {{4, 2}, true, "level004branch"},
        {{2, 2}, false, ""},        {{3, 3}, true, "comics003"},
        {{1, 3}, false, ""},        {{9, 0}, false, ""},
        {{1, 4}, false, ""},
    };
    for (const EntryCase& c : cases)
    {
        EXPECT_EQ(alpha.HasEntry(c.level), c.has) << ToText(c.level);
        EXPECT_EQ(alpha.GetLevelName(c.level), c.name) << ToText(c.level);
    }
    EXPECT_EQ(alpha.GetLastLevelName(), "level004");
    EXPECT_EQ(LevelPacks::Packs[2]->GetLastLevelName(), "");
    // Alpha has the indices 0 to 3, so -1 and 4 are the first misses on either side. The answer 0
    // can't be mistaken for a level because numbering starts at 1.
    EXPECT_EQ(alpha.GetLevelIdAt(-1), 0);
    EXPECT_EQ(alpha.GetLevelIdAt(4), 0);
    EXPECT_EQ(LevelPacks::Packs[2]->GetFirstLevelId(), 0);
}

TEST_F(LevelPacksTest, QueriesOnLevelsNoPackHoldsAnswerLockedAndSettersLeaveThemAlone)
{
    LoadFixture();
    LevelPack& alpha = *LevelPacks::Packs[0];
    // Progress 3 is a pass with two stars. It makes main level 3 open and passed, so the checks on
    // its comics page below can tell a mapped query from an unmapped one.
    alpha.Levels[2].Progress = 3;
    // Four ways to miss: a number outside the pack, a held number without that kind, an unknown
    // kind, and a negative number.
    for (const LevelId level : {LevelId{9, 0}, LevelId{3, 1}, LevelId{3, 7}, LevelId{-1, 0}})
    {
        alpha.SetStars(level, 3);
        alpha.AddTry(level);
        EXPECT_FALSE(alpha.IsOpen(level)) << ToText(level);
        EXPECT_FALSE(alpha.IsPassed(level)) << ToText(level);
        EXPECT_EQ(alpha.GetStars(level), 0) << ToText(level);
        EXPECT_EQ(alpha.GetTries(level), 0) << ToText(level);
    }
    // The 3 set by hand is the sole non-zero value, so the setters above neither changed a
    // neighbouring entry nor added one. Level 1 is still at 0 because ReadProgress was not called.
    EXPECT_EQ(State(), "alpha[0/0 0/0 3/0 0/0|0/0|0/0 0/0] beta[0/0 0/0 0/0|0/0|0/0] gamma[||]");
    EXPECT_TRUE(alpha.IsOpen({3, 3})) << "a comics page answers for its main level";
    EXPECT_FALSE(alpha.IsPassed({3, 3})) << "passing is not mapped for comics";
    EXPECT_EQ(alpha.GetStars({3, 0}), 2);
    // The static form takes the pack as a pointer, so a caller can pass on a failed lookup and get
    // false.
    EXPECT_FALSE(LevelPack::IsPassed(nullptr, {3, 0}));
    EXPECT_TRUE(LevelPack::IsPassed(&alpha, {3, 0}));
}

TEST_F(LevelPacksTest, WithoutPacksNothingIsOpenAndNothingIsWritten)
{
    LoadPacks("");
    LevelPacks::ReadProgress(Engine::DescNode("<LevelPackProgress>\n{\n   Name=alpha\n}\n"));
    // Starts from a value that is not the default, so the check shows that LastOpenLevel
    // overwrites its argument even when it finds nothing.
    LevelId level{5, 1};
    LevelPacks::LastOpenLevel(level);
    EXPECT_EQ(level, LevelId{});
    LevelPacks::LastPassedLevel(level);
    EXPECT_EQ(level, LevelId{});
    LevelId reported;
    LevelPacks::AdvanceAfterPass({1, 0}, reported);
    EXPECT_EQ(reported, LevelId{});
    // A missing next level is reported by the number -1, not by leaving the argument alone.
    LevelId next{1, 0};
    LevelPacks::NextLevel({1, 0}, next);
    EXPECT_EQ(next.number, -1);
    EXPECT_EQ(LevelPacks::LastPassedAlchemyLevelId(), 0);
    EXPECT_EQ(LevelPacks::EndMarker, (LevelId{0, 0}));
    EXPECT_EQ(WrittenProgress(), "");
}

// One event of play, as the game scene reports it: a try at the first move, or a won level.
struct PlayEvent
{
    const char* what;
    LevelId level;
    // 0: a try; otherwise the stars of a win.
    int32_t stars;
    // What AdvanceAfterPass hands back as newly reached; it keeps the default for a try, a branch
    // win and a replay behind the furthest level.
    LevelId reported;
    // What NextLevel answers. It can differ from the reported level: replaying level 1 after level
    // 2 was passed reports nothing, yet the next level is still 2.
    LevelId next;
    const char* state;
};

// The passed last level of a pack without an alchemy entry raises that pack's alchemy and branch
// entries to at least 1 before the next pack opens; the end marker comes from the last pack that
// has main levels (MapIconsTest.TheLastLevelMarkerStandsAtTheLastOpenLevelUnlessTheGameIsDone).
TEST_F(LevelPacksTest, ProgressRulesOverAWholeGame)
{
    LoadFixture();
    // An empty save is still read, since this call, not the load, raises level 1 from 0 to 1.
    LevelPacks::ReadProgress(Engine::DescNode(""));
    ASSERT_EQ(State(), kFresh) << "only the first level of the game is open";

    const LevelId none{};
    // The rows form one game and can't be reordered, because each state includes the rows before
    // it. The first win takes level 1 from 1/1 tries to 2/2 and raises level 2 and the branch of
    // level 1 from 0 to 1. A win on level 2 opens its alchemy level instead of level 3, which has
    // to wait for the alchemy win.
    const PlayEvent events[] = {
        {"first move",
         {1, 0},
         0,
         none,
         none,
         "alpha[1/1 0/0 0/0 0/0|0/0|0/0 0/0] beta[0/0 0/0 0/0|0/0|0/0] gamma[||]"},
        {"a loss, then another try",
         {1, 0},
         0,
         none,
         none,
         "alpha[1/2 0/0 0/0 0/0|0/0|0/0 0/0] beta[0/0 0/0 0/0|0/0|0/0] gamma[||]"},
        {"win with 1 star opens the branch and the next level",
         {1, 0},
         1,
         {2, 0},
         {2, 0},
         "alpha[2/2 1/0 0/0 0/0|0/0|1/0 0/0] beta[0/0 0/0 0/0|0/0|0/0] gamma[||]"},
        {"a try on a passed level is not counted",
         {1, 0},
         0,
         none,
         none,
         "alpha[2/2 1/0 0/0 0/0|0/0|1/0 0/0] beta[0/0 0/0 0/0|0/0|0/0] gamma[||]"},
        {"win again with 3 stars raises them",
         {1, 0},
         3,
         {2, 0},
         {2, 0},
         "alpha[4/2 1/0 0/0 0/0|0/0|1/0 0/0] beta[0/0 0/0 0/0|0/0|0/0] gamma[||]"},
        {"win again with 1 star keeps 3",
         {1, 0},
         1,
         {2, 0},
         {2, 0},
         "alpha[4/2 1/0 0/0 0/0|0/0|1/0 0/0] beta[0/0 0/0 0/0|0/0|0/0] gamma[||]"},
        {"first move on 2",
         {2, 0},
         0,
         none,
         none,
         "alpha[4/2 1/1 0/0 0/0|0/0|1/0 0/0] beta[0/0 0/0 0/0|0/0|0/0] gamma[||]"},
        {"furthest level with an alchemy level opens only that",
         {2, 0},
         2,
         {2, 1},
         {2, 1},
         "alpha[4/2 3/1 0/0 0/0|1/0|1/0 0/0] beta[0/0 0/0 0/0|0/0|0/0] gamma[||]"},
        {"replay of a level that is not the furthest opens nothing",
         {1, 0},
         2,
         none,
         {2, 0},
         "alpha[4/2 3/1 0/0 0/0|1/0|1/0 0/0] beta[0/0 0/0 0/0|0/0|0/0] gamma[||]"},
        {"the alchemy level opens the next main level",
         {2, 1},
         3,
         {3, 0},
         {3, 0},
         "alpha[4/2 3/1 1/0 0/0|4/0|1/0 0/0] beta[0/0 0/0 0/0|0/0|0/0] gamma[||]"},
        {"first move on 3",
         {3, 0},
         0,
         none,
         none,
         "alpha[4/2 3/1 1/1 0/0|4/0|1/0 0/0] beta[0/0 0/0 0/0|0/0|0/0] gamma[||]"},
        {"a loss on 3 and a new try",
         {3, 0},
         0,
         none,
         none,
         "alpha[4/2 3/1 1/2 0/0|4/0|1/0 0/0] beta[0/0 0/0 0/0|0/0|0/0] gamma[||]"},
        {"furthest level without an alchemy level opens the next",
         {3, 0},
         1,
         {4, 0},
         {4, 0},
         "alpha[4/2 3/1 2/2 1/0|4/0|1/0 0/0] beta[0/0 0/0 0/0|0/0|0/0] gamma[||]"},
        {"a branch win opens and reports nothing",
         {1, 2},
         2,
         none,
         {2, 0},
         "alpha[4/2 3/1 2/2 1/0|4/0|3/0 0/0] beta[0/0 0/0 0/0|0/0|0/0] gamma[||]"},
        {"pack all open: its last level opens its branch and the next pack",
         {4, 0},
         3,
         {5, 0},
         {5, 0},
         "alpha[4/2 3/1 2/2 4/0|4/0|3/0 1/0] beta[1/0 0/0 0/0|0/0|0/0] gamma[||]"},
        {"first level of the next pack",
         {5, 0},
         1,
         {6, 0},
         {6, 0},
         "alpha[4/2 3/1 2/2 4/0|4/0|3/0 1/0] beta[2/0 1/0 0/0|0/0|0/0] gamma[||]"},
        {"a level with a branch",
         {6, 0},
         2,
         {7, 0},
         {7, 0},
         "alpha[4/2 3/1 2/2 4/0|4/0|3/0 1/0] beta[2/0 3/0 1/0|0/0|1/0] gamma[||]"},
        {"last main level of the game opens its alchemy level",
         {7, 0},
         1,
         {7, 1},
         {7, 1},
         "alpha[4/2 3/1 2/2 4/0|4/0|3/0 1/0] beta[2/0 3/0 2/0|1/0|1/0] gamma[||]"},
        {"the last level of the last pack reports the end",
         {7, 1},
         3,
         {8, 0},
         {8, 0},
         "alpha[4/2 3/1 2/2 4/0|4/0|3/0 1/0] beta[2/0 3/0 2/0|4/0|1/0] gamma[||]"},
        {"and so does its replay",
         {7, 1},
         1,
         {8, 0},
         {8, 0},
         "alpha[4/2 3/1 2/2 4/0|4/0|3/0 1/0] beta[2/0 3/0 2/0|4/0|1/0] gamma[||]"},
    };
    for (const PlayEvent& event : events)
    {
        // The number alone finds the pack, so alchemy and branch events reach the same pack as
        // their main level.
        LevelPack* pack = LevelPacks::FindByLevelId(event.level.number);
        ASSERT_NE(pack, nullptr) << event.what;
        LevelId reported;
        LevelId next;
        // A try touches neither local, so both must still equal the default level that the row
        // expects.
        if (event.stars == 0)
        {
            pack->AddTry(event.level);
        }
        else
        {
            // The stars are stored before anything is opened, as the pass has to be on record
            // first. SetStars keeps the better result: after 3 stars a win with 1 leaves the
            // progress at 4.
            pack->SetStars(event.level, event.stars);
            LevelPacks::AdvanceAfterPass(event.level, reported);
            LevelPacks::NextLevel(event.level, next);
        }
        EXPECT_EQ(ToText(reported), ToText(event.reported)) << event.what;
        EXPECT_EQ(ToText(next), ToText(event.next)) << event.what;
        EXPECT_EQ(State(), event.state) << event.what;
    }

    LevelId level;
    LevelPacks::LastOpenLevel(level);
    // Alchemy level 7 ranks after main level 7, so it is both the last open and the last passed
    // level.
    EXPECT_EQ(level, (LevelId{7, 1}));
    LevelPacks::LastPassedLevel(level);
    EXPECT_EQ(level, (LevelId{7, 1}));
    EXPECT_EQ(LevelPacks::LastPassedAlchemyLevelId(), 7);

    const std::string written = WrittenProgress();
    // Progress and tries are split into separate lists, so 4/2 3/1 2/2 4/0 becomes { 4, 3, 2, 4 }
    // and { 2, 1, 2, 0 }. Packs follow in load order, and gamma writes empty lists rather than
    // being left out.
    EXPECT_EQ(written, "<LevelPackProgress>\n{\n   Name=alpha\n   ProgressMain={ 4, 3, 2, 4 }\n"
                       "   TriesMain={ 2, 1, 2, 0 }\n   ProgressAlchemy={ 4 }\n"
                       "   TriesAlchemy={ 0 }\n   ProgressBranch={ 3, 1 }\n"
                       "   TriesBranch={ 0, 0 }\n}\n"
                       "<LevelPackProgress>\n{\n   Name=beta\n   ProgressMain={ 2, 3, 2 }\n"
                       "   TriesMain={ 0, 0, 0 }\n   ProgressAlchemy={ 4 }\n"
                       "   TriesAlchemy={ 0 }\n   ProgressBranch={ 1 }\n   TriesBranch={ 0 }\n}\n"
                       "<LevelPackProgress>\n{\n   Name=gamma\n   ProgressMain={ }\n"
                       "   TriesMain={ }\n   ProgressAlchemy={ }\n   TriesAlchemy={ }\n"
                       "   ProgressBranch={ }\n   TriesBranch={ }\n}\n");
    const std::string finalState = State();
    // Loading again drops all progress, so the state compared below can come from nothing but the
    // written text.
    LoadFixture();
    LevelPacks::ReadProgress(Engine::DescNode(written));
    EXPECT_EQ(State(), finalState);
}

TEST_F(LevelPacksTest, NextLevelOfLevelsThatAreNotHeld)
{
    LoadFixture();
    struct NextCase
    {
        LevelId level;
        LevelId next;
    };
    // No progress was read, so the answers follow from which entries exist. A comics page
    // continues as its main level, 4 crosses into the next pack, and 7 goes to its alchemy level
    // first.
    const NextCase cases[] = {
        {{3, 3}, {4, 0}},  {{4, 0}, {5, 0}},  {{7, 0}, {7, 1}},
        {{3, 1}, {-1, 9}}, {{9, 0}, {-1, 9}}, {{40, 0}, {-1, 9}},
    };
    for (const NextCase& c : cases)
    {
        // The kind 9 is a marker: the expected {-1, 9} shows that a failed lookup writes the
        // number and leaves the kind alone.
        LevelId next{0, 9};
        LevelPacks::NextLevel(c.level, next);
        EXPECT_EQ(ToText(next), ToText(c.next)) << ToText(c.level);
    }
}

// Saved progress as the settings file may hold it, and what the start-up makes of it.
struct SeedCase
{
    const char* what;
    const char* settings;
    const char* state;
    // One line of the alpha block that the next save writes.
    const char* savedLine;
};

TEST_F(LevelPacksTest, StartUpReconcilesSavedProgressWithThePacks)
{
    // Missing values count as 0 and surplus ones are dropped. In the shorter save { 4, 3, 2 }
    // level 3 is passed, so the added fourth level goes from 0 to 1. In the longer one the first
    // four values are all passes, so beta's first level opens too. Level 1 is raised to at least 1
    // whatever the save holds.
    const SeedCase cases[] = {
        {"no block", "Sound=1\n", kFresh, "ProgressMain={ 1, 0, 0, 0 }"},
        {"all zero",
         "<LevelPackProgress>\n{\n   Name=alpha\n   ProgressMain={ 0, 0, 0, 0 }\n"
         "   TriesMain={ 0, 0, 0, 0 }\n   ProgressAlchemy={ 0 }\n   TriesAlchemy={ 0 }\n"
         "   ProgressBranch={ 0, 0 }\n   TriesBranch={ 0, 0 }\n}\n",
         kFresh, "TriesMain={ 0, 0, 0, 0 }"},
        {"written when the pack was shorter: the appended level opens",
         "<LevelPackProgress>\n{\n   Name=alpha\n   ProgressMain={ 4, 3, 2 }\n"
         "   TriesMain={ 1, 2, 3 }\n   ProgressAlchemy={ 2 }\n   ProgressBranch={ 2 }\n}\n",
         "alpha[4/1 3/2 2/3 1/0|2/0|2/0 0/0] beta[0/0 0/0 0/0|0/0|0/0] gamma[||]",
         "ProgressMain={ 4, 3, 2, 1 }"},
        {"longer than the pack: cut, and the complete pack opens the next",
         "<LevelPackProgress>\n{\n   Name=alpha\n   ProgressMain={ 2, 2, 2, 2, 2, 2 }\n"
         "   TriesMain={ 1, 2, 3, 4, 5, 6 }\n   ProgressAlchemy={ 2, 9 }\n"
         "   ProgressBranch={ 1, 1, 1 }\n}\n",
         "alpha[2/1 2/2 2/3 2/4|2/0|1/0 1/0] beta[1/0 0/0 0/0|0/0|0/0] gamma[||]",
         "TriesMain={ 1, 2, 3, 4 }"},
        {"unknown pack names are skipped",
         "<LevelPackProgress>\n{\n   Name=Alpha\n   ProgressMain={ 4, 4, 4, 4 }\n}\n"
         "<LevelPackProgress>\n{\n   Name=omega\n   ProgressMain={ 4 }\n}\n",
         kFresh, "ProgressMain={ 1, 0, 0, 0 }"},
        {"a later pack only: its next level opens, the first level of the game is forced",
         "<LevelPackProgress>\n{\n   Name=beta\n   ProgressMain={ 2 }\n}\n",
         "alpha[1/0 0/0 0/0 0/0|0/0|0/0 0/0] beta[2/0 1/0 0/0|0/0|0/0] gamma[||]",
         "ProgressMain={ 1, 0, 0, 0 }"},
        {"a truncated block is not read",
         "<LevelPackProgress>\n{\n   Name=alpha\n   ProgressMain={ 4, 4", kFresh,
         "ProgressMain={ 1, 0, 0, 0 }"},
    };
    for (const SeedCase& c : cases)
    {
        LoadFixture();
        LevelPacks::ReadProgress(Engine::DescNode(c.settings));
        EXPECT_EQ(State(), c.state) << c.what;
        const std::string saved = WrittenProgress();
        // The leading indent and the line break tie the match to a whole line, so a longer list
        // can't pass for the expected one.
        EXPECT_THAT(saved, HasSubstr(std::string("   ") + c.savedLine + "\n")) << c.what;

        // Reading back the reconciled save must change nothing, or progress would creep forward
        // with every start. Both the state and the next written text are compared.
        LoadFixture();
        LevelPacks::ReadProgress(Engine::DescNode(saved));
        EXPECT_EQ(State(), c.state) << c.what << ": read back after the save";
        EXPECT_EQ(WrittenProgress(), saved) << c.what;
    }
}

class LevelPacksSettingsTest : public ProfileTesting::ProfileTest
{
protected:
    void TearDown() override
    {
        LevelPacks::Clear();
        ProfileTest::TearDown();
    }
};

TEST_F(LevelPacksSettingsTest, ProgressTravelsInTheSettingsFileBeforeTheMoney)
{
    PutScrambledData("levelpacks.desc", ProfileTesting::ReadFile(std::string(QS_TEST_FIXTURES) +
                                                                 "/map/levelpacks.desc"));
    // The packs must be there before the settings are read, because saved progress has nowhere to
    // go without them.
    LevelPacks::Load("levelpacks.desc");
    Settings::Load();
    // Two stars are stored as progress 3. Nothing calls AdvanceAfterPass here, so level 2 is saved
    // as 0, and the check at the end can show that the next start opens it.
    LevelPacks::FindByLevelId(1)->SetStars({1, 0}, 2);
    Settings::Save();
    const std::string saved = SavedText();
    EXPECT_THAT(saved, HasSubstr("FacebookRequestCounter=1000\n<LevelPackProgress>\n{\n"
                                 "   Name=alpha\n   ProgressMain={ 3, 0, 0, 0 }\n"));
    // Gamma is the last pack, so its empty branch list closes the blocks right before the money.
    EXPECT_THAT(saved, HasSubstr("   TriesBranch={ }\n}\nMoney="));

    LevelPacks::Clear();
    LevelPacks::Load("levelpacks.desc");
    Settings::Load();
    EXPECT_EQ(LevelPacks::FindByLevelId(1)->GetStars({1, 0}), 2);
    EXPECT_TRUE(LevelPacks::FindByLevelId(2)->IsOpen({2, 0}))
        << "the saved pass opens what it earned at the next start";
}

// The shipped stages against the shipped levels.
TEST_F(LevelPacksTest, ShippedPacksMatchTheShippedLevels)
{
    const std::filesystem::path content = std::filesystem::path(QS_SOURCE_DIR) / "content";
    LoadPacks(ProfileTesting::ReadFile((content / "levelpacks.desc").string()));
    ASSERT_GE(LevelPacks::Packs.size(), 2u);
    EXPECT_EQ(LevelPacks::Packs[0]->Name, "stage1");
    EXPECT_EQ(LevelPacks::Packs[1]->Name, "stage2");

    // Deliberately not reset between packs: the first main level of a pack must follow the last
    // one of the pack before it.
    int32_t expected = 1;
    size_t alchemy = 0;
    size_t branches = 0;
    size_t comics = 0;
    for (const auto& pack : LevelPacks::Packs)
    {
        EXPECT_GE(pack->Levels.size(), 5u) << pack->Name;
        for (const LevelProgressEntry& entry : pack->Levels)
        {
            EXPECT_EQ(entry.Id, expected) << pack->Name << ": main levels run on without a gap";
            const LevelId level{entry.Id, 0};
            EXPECT_TRUE(std::filesystem::exists(content / "levels" / LevelId::ToFileName(level)))
                << LevelId::ToFileName(level);
            ++expected;
        }
        // Extra levels borrow the number of a main level, and FindIndex gives a negative index
        // when this pack has no such main level.
        for (const auto* list : {&pack->Alchemy, &pack->Branches, &pack->Comics})
        {
            for (const LevelProgressEntry& entry : *list)
            {
                EXPECT_GE(pack->FindIndex(entry.Id), 0)
                    << pack->Name << ": extra level on main level " << entry.Id;
            }
        }
        alchemy += pack->Alchemy.size();
        branches += pack->Branches.size();
        comics += pack->Comics.size();
    }
    // The totals show that the loop over the extra lists had something of each kind to check.
    EXPECT_GE(alchemy, 1u);
    EXPECT_GE(branches, 1u);
    EXPECT_GE(comics, 1u);
    // After the loop the counter stands one past the last main level, which is where the end
    // marker belongs.
    EXPECT_EQ(LevelPacks::EndMarker, (LevelId{expected, 0}));
}

} // namespace
