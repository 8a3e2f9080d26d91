/*
 * Checks the best-score table from the change of a record to its text on disk and back. SetBest
 * puts records into the sorted ScoresTable::Records, Save writes them as scrambled text to
 * user/scores.txt, and Load rebuilds the table from that text. On top of this stand the lookups:
 * the scores of installed players on a level, the next score to beat, and the move of offline
 * scores to a signed-in user. The table, Players::User and Players::Installed are static state
 * shared by the tests, so the fixture empties them after each one.
 */
#include "game/map/ScoresTable.h"

#include "Engine/Files/Scrambler.h"
#include "game/profile/Players.h"
#include "support/FileSystemTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

constexpr const char* kOffline = "OfflinePlayerId";

// level,player,best for every record, in table order.
std::string RecordsText()
{
    std::string text;
    for (const ScoreRecord& record : ScoresTable::Records)
    {
        // The blank goes before a record only when text already holds one, so an empty table gives
        // "" and the result has no blank at either end.
        text += (text.empty() ? "" : " ") + record.Level + "," + record.PlayerId + "," +
                std::to_string(record.Best);
    }
    return text;
}

class ScoresTableTest : public Engine::Testing::FileSystemTest
{
protected:
    void SetUp() override
    {
        // The base fixture has to prepare its directory before the engine's file system is
        // initialised.
        FileSystemTest::SetUp();
        Engine::FileSystem::Init();
    }

    void TearDown() override
    {
        // These are statics, so whatever is left here would show up in the next test. User is a
        // plain pointer to a player that Installed owns, so it is reset before the players are
        // destroyed.
        ScoresTable::Records.clear();
        Players::User = nullptr;
        Players::Installed.clear();
        FileSystemTest::TearDown();
    }

    // Adds a player at its sorted place by Id and returns a pointer that Installed owns. The
    // pointer survives later installs, because the vector moves only the unique_ptrs, but it
    // dangles once Installed is cleared. An id installed twice gives two players.
    static Player* Install(const std::string& id)
    {
        auto player = std::make_unique<Player>();
        player->Id = id;
        const auto at = std::lower_bound(
            Players::Installed.begin(), Players::Installed.end(), id,
            [](const std::unique_ptr<Player>& p, const std::string& key) { return p->Id < key; });
        return Players::Installed.insert(at, std::move(player))->get();
    }

    // Takes the text by value because ScrambleBytes changes it in place. The file system is
    // initialised again once the file exists, before a test calls Load.
    void PutSave(std::string text)
    {
        Engine::ScrambleBytes(text);
        Put("user/scores.txt", text);
        Engine::FileSystem::Init();
    }

    // Reads the save back as plain text. The same ScrambleBytes call serves both directions, so
    // scrambling twice must give the original bytes.
    std::string SavedText() const
    {
        std::string text = Get("user/scores.txt");
        Engine::ScrambleBytes(text);
        return text;
    }
};

TEST_F(ScoresTableTest, SavesTheExactBytesAndReadsThemBack)
{
    ASSERT_TRUE(ScoresTable::Save());
    EXPECT_EQ(SavedText(), "Scores={ }\n");

    // The records go in with level002 first, while the text expected below starts with level001:
    // the table sorts on insertion, not on saving. In the text each record follows a line break,
    // and a comma and a blank stand between two records.
    ScoresTable::SetBest(kOffline, "level002.lvl", 900);
    ScoresTable::SetBest(kOffline, "level001.lvl", 1500);
    ASSERT_TRUE(ScoresTable::Save());
    const std::string expected = "Scores={ \nlevel001.lvl,OfflinePlayerId,1500, "
                                 "\nlevel002.lvl,OfflinePlayerId,900 }\n";
    EXPECT_EQ(SavedText(), expected);
    EXPECT_NE(Get("user/scores.txt"), expected) << "the file is scrambled";

    // With the table emptied, what follows can only come from the file.
    ScoresTable::Records.clear();
    Engine::FileSystem::Init();
    ScoresTable::Load();
    EXPECT_EQ(RecordsText(), "level001.lvl,OfflinePlayerId,1500 level002.lvl,OfflinePlayerId,900");
    EXPECT_EQ(ScoresTable::Get(kOffline, "level002.lvl"), 900);
    // Get answers 0 both for a level without records and for a player without one on that level,
    // so 0 does not tell whether a record exists.
    EXPECT_EQ(ScoresTable::Get(kOffline, "level003.lvl"), 0);
    EXPECT_EQ(ScoresTable::Get("fb1", "level001.lvl"), 0);
}

TEST_F(ScoresTableTest, SetBestAnswersOnlyForAnImprovement)
{
    struct BestCase
    {
        const char* what;
        int32_t score;
        bool improved;
        int32_t best;
    };
    const BestCase cases[] = {
        {"lower", 900, false, 1000},
        {"equal", 1000, false, 1000},
        {"higher", 1200, true, 1200},
    };
    for (const BestCase& c : cases)
    {
        // Each case starts again from a single best of 1000; otherwise the 1200 of one case would
        // be the mark for the next. The size check shows that a better score replaces the record
        // instead of adding a second.
        ScoresTable::Records.clear();
        ScoresTable::SetBest("fb1", "level001.lvl", 1000);
        EXPECT_EQ(ScoresTable::SetBest("fb1", "level001.lvl", c.score), c.improved) << c.what;
        EXPECT_EQ(ScoresTable::Get("fb1", "level001.lvl"), c.best) << c.what;
        EXPECT_EQ(ScoresTable::Records.size(), 1u) << c.what;
    }

    ScoresTable::Records.clear();
    // A missing record counts as a best of 0, so a first 0 improves nothing and the answer is
    // false. The record is stored all the same, as the last line of this test shows.
    EXPECT_FALSE(ScoresTable::SetBest("fb1", "level004.lvl", 0)) << "a first 0 is no improvement";
    EXPECT_TRUE(ScoresTable::SetBest("fb1", "level003.lvl", 1));
    EXPECT_EQ(RecordsText(), "level003.lvl,fb1,1 level004.lvl,fb1,0");
}

TEST_F(ScoresTableTest, KeepsRecordsInByteOrderOfLevelThenPlayer)
{
    // Upper case sorts before lower case in byte order, so Fb2 and OfflinePlayerId come before
    // fb1, and fb1 comes before fb10 because it is its prefix. Adding level010 before level001
    // shows that the level is compared first.
    for (const char* player : {"fb10", kOffline, "fb1", "Fb2"})
    {
        ScoresTable::SetBest(player, "level010.lvl", 1);
        ScoresTable::SetBest(player, "level001.lvl", 2);
    }
    EXPECT_EQ(RecordsText(), "level001.lvl,Fb2,2 level001.lvl,OfflinePlayerId,2 "
                             "level001.lvl,fb1,2 level001.lvl,fb10,2 level010.lvl,Fb2,1 "
                             "level010.lvl,OfflinePlayerId,1 level010.lvl,fb1,1 "
                             "level010.lvl,fb10,1");
}

TEST_F(ScoresTableTest, ReadsDamagedFilesWithoutLosingGoodRecords)
{
    struct FileCase
    {
        const char* what;
        const char* text;
        const char* records;
    };
    // A record is three fields, so the group "level001.lvl,fb1" at the end of a list is incomplete
    // and only the 300 before it is kept. Without the closing brace even a complete record is
    // lost. Within one list the highest duplicate wins (500, 900, 700 gives 900), but a second
    // Scores key is ignored, although its 9 is higher than the 1 of the first.
    const FileCase cases[] = {
        {"no key", "Other={ level001.lvl,fb1,5 }\n", ""},
        {"empty list", "Scores={ }\n", ""},
        {"duplicates keep the highest",
         "Scores={ \nlevel001.lvl,fb1,500, \nlevel001.lvl,fb1,900, \nlevel001.lvl,fb1,700 }\n",
         "level001.lvl,fb1,900"},
        {"scores without leading digits read as 0",
         "Scores={ \nlevel001.lvl,fb1,x5, \nlevel002.lvl,fb1,-5, \nlevel003.lvl,fb1,12ab }\n",
         "level001.lvl,fb1,0 level002.lvl,fb1,0 level003.lvl,fb1,12"},
        {"a short last group is dropped", "Scores={ \nlevel002.lvl,fb1,300, \nlevel001.lvl,fb1 }\n",
         "level002.lvl,fb1,300"},
        {"a list cut before its closing brace gives nothing",
         "Scores={ \nlevel001.lvl,fb1,300, \nlev", ""},
        {"the first key counts", "Scores={ level001.lvl,fb1,1 }\nScores={ level001.lvl,fb1,9 }\n",
         "level001.lvl,fb1,1"},
    };
    for (const FileCase& c : cases)
    {
        ScoresTable::Records.clear();
        PutSave(c.text);
        ScoresTable::Load();
        EXPECT_EQ(RecordsText(), c.records) << c.what;
    }

    // The last case left a record behind, which has to go before an empty table can say anything
    // about the missing file.
    ScoresTable::Records.clear();
    std::filesystem::remove(Root / "user/scores.txt");
    Engine::FileSystem::Init();
    ScoresTable::Load();
    EXPECT_TRUE(ScoresTable::Records.empty()) << "missing file";
}

// A record is split at commas and blanks when it is read: a player or level holding one, or
// white space, would lose this record and shift every one after it.
TEST_F(ScoresTableTest, RecordsThatWouldNotReadBackAreRefused)
{
    const char* const refused[] = {"fb 1", "fb,1", "fb}1", "fb{1", "fb\n1", "fb\t1", " fb1"};
    for (const char* id : refused)
    {
        EXPECT_FALSE(ScoresTable::SetBest(id, "level001.lvl", 100)) << id;
        // The level is held to the same rule as the player: "level" + "fb,1" is refused just like
        // the player "fb,1".
        EXPECT_FALSE(ScoresTable::SetBest("fb1", std::string("level") + id, 100)) << id;
    }
    EXPECT_TRUE(ScoresTable::Records.empty());

    ASSERT_TRUE(ScoresTable::SetBest("fb1", "level001.lvl", 100));
    ASSERT_TRUE(ScoresTable::SetBest("fb2", "level001.lvl", 200));
    ASSERT_TRUE(ScoresTable::Save());
    // Saving, loading and saving again must give identical bytes, so nothing is lost or reordered
    // on the way.
    const std::string saved = SavedText();
    ScoresTable::Records.clear();
    ScoresTable::Load();
    EXPECT_EQ(RecordsText(), "level001.lvl,fb1,100 level001.lvl,fb2,200");
    ASSERT_TRUE(ScoresTable::Save());
    EXPECT_EQ(SavedText(), saved);
}

// "ab" + "c" and "a" + "bc" run together into the same text; each keeps its own record.
TEST_F(ScoresTableTest, RecordsWhoseLevelAndPlayerRunTogetherStayApart)
{
    // With one joined key both pairs would be "abc": the 7 would overwrite the 5, and a single
    // record would remain instead of two.
    EXPECT_TRUE(ScoresTable::SetBest("c", "ab", 5));
    EXPECT_TRUE(ScoresTable::SetBest("bc", "a", 7));
    EXPECT_TRUE(ScoresTable::SetBest("c", "ab", 9));
    EXPECT_FALSE(ScoresTable::SetBest("bc", "a", 6));
    EXPECT_EQ(ScoresTable::Records.size(), 2u);
    EXPECT_EQ(ScoresTable::Get("c", "ab"), 9);
    EXPECT_EQ(ScoresTable::Get("bc", "a"), 7);
    // Both players are installed, so only the missing record of "c" on level "a" keeps it out of
    // the list.
    Install("bc");
    Install("c");
    std::vector<ScoresTable::Entry> friends;
    ScoresTable::FriendsOnLevel("a", friends);
    ASSERT_EQ(friends.size(), 1u);
    EXPECT_EQ(friends[0].second, 7);
}

TEST_F(ScoresTableTest, FriendsOnLevelListsInstalledPlayersOrTheUserAlone)
{
    Player* user = Install("fb1");
    Players::User = user;
    const Player* friendPlayer = Install("fb3");
    ScoresTable::SetBest("fb3", "level001.lvl", 700);
    ScoresTable::SetBest("fb2", "level001.lvl", 800);
    ScoresTable::SetBest("fb1", "level001.lvl", 600);
    ScoresTable::SetBest("fb9", "level002.lvl", 100);

    // The list starts with a stale entry to show that FriendsOnLevel replaces the contents instead
    // of adding to them.
    std::vector<ScoresTable::Entry> friends{{nullptr, 5}};
    ScoresTable::FriendsOnLevel("level001.lvl", friends);
    const std::vector<ScoresTable::Entry> expected{{user, 600}, {friendPlayer, 700}};
    EXPECT_EQ(friends, expected) << "fb2 is not installed";

    // The only record on this level belongs to fb9, who is not installed. The list then falls back
    // to the user with 0 instead of being empty.
    ScoresTable::FriendsOnLevel("level002.lvl", friends);
    EXPECT_EQ(friends, (std::vector<ScoresTable::Entry>{{user, 0}}));

    Players::User = nullptr;
    // Even without a user one entry comes back, with a null player, so callers must test the
    // pointer before using it.
    ScoresTable::FriendsOnLevel("level003.lvl", friends);
    EXPECT_EQ(friends, (std::vector<ScoresTable::Entry>{{nullptr, 0}}))
        << "no user and no offline player installed";
}

TEST_F(ScoresTableTest, ScoreToBeatIsTheNextStepAboveTheBest)
{
    struct BeatCase
    {
        const char* what;
        int32_t friendScore;
        int32_t best;
        // "" for a threshold.
        std::string player;
        int32_t score;
    };
    // The thresholds are 1000, 2000 and 3000. With a friend at 3500 and a best of 2500, both 3000
    // and 3500 lie above, and the nearer one, gold, is the answer. Once the best is 3200 only the
    // friend is left. When nothing lies above the best, the user's own entry is returned, as with
    // 4000. On a tie at 3000 the threshold wins, so the answer has no player.
    const BeatCase cases[] = {
        {"no friends, no best: completion", 0, 0, "", 1000},
        {"between silver and gold: gold", 0, 2500, "", 3000},
        {"above every threshold: the highest entry, the user's own", 0, 3200, "fb1", 3200},
        {"a friend above gold, best above silver: gold is next", 3500, 2500, "", 3000},
        {"a friend above gold, best above gold: the friend", 3500, 3200, "fb2", 3500},
        {"above gold and the friend: the highest entry", 3500, 4000, "fb1", 4000},
        {"a friend level with gold stays before it, so gold is next", 3000, 2500, "", 3000},
        {"a friend below the best does not count", 1500, 1800, "", 2000},
    };
    for (const BeatCase& c : cases)
    {
        ScoresTable::Records.clear();
        // Without this each case would install fb1 and fb2 again. It also destroys the player User
        // points to, so User is set anew at once.
        Players::Installed.clear();
        Players::User = Install("fb1");
        Install("fb2");
        // A 0 in the table means no record at all. Calling SetBest with 0 would store one.
        if (c.friendScore > 0)
        {
            ScoresTable::SetBest("fb2", "level001.lvl", c.friendScore);
        }
        if (c.best > 0)
        {
            ScoresTable::SetBest("fb1", "level001.lvl", c.best);
        }
        const ScoresTable::Entry beat = ScoresTable::ScoreToBeat("level001.lvl", 1000, 2000, 3000);
        EXPECT_EQ(beat.first != nullptr ? beat.first->Id : "", c.player) << c.what;
        EXPECT_EQ(beat.second, c.score) << c.what;
    }
}

TEST_F(ScoresTableTest, AdoptingOfflineScoresKeepsTheHigherAndSavesOnlyAnImprovement)
{
    ScoresTable::SetBest(kOffline, "level001.lvl", 1500);
    ScoresTable::SetBest(kOffline, "level002.lvl", 900);
    EXPECT_FALSE(ScoresTable::AdoptAnonymousScores()) << "no user";
    Players::User = Install(kOffline);
    EXPECT_FALSE(ScoresTable::AdoptAnonymousScores()) << "the user is the offline player";
    // Both refusals leave the offline records in place for a later user.
    EXPECT_EQ(ScoresTable::Records.size(), 2u);

    // Clearing destroys the offline player that User pointed to, so User is set again straight
    // after.
    Players::Installed.clear();
    Players::User = Install("fb1");
    // On level001 the user's 2000 beats the offline 1500 and stays; on level002 the user has
    // nothing and takes the 900. That one improvement is enough for true and for a save. The
    // offline records are gone from the table either way.
    ScoresTable::SetBest("fb1", "level001.lvl", 2000);
    EXPECT_TRUE(ScoresTable::AdoptAnonymousScores());
    EXPECT_EQ(RecordsText(), "level001.lvl,fb1,2000 level002.lvl,fb1,900");
    EXPECT_EQ(SavedText(), "Scores={ \nlevel001.lvl,fb1,2000, \nlevel002.lvl,fb1,900 }\n");

    // The user already holds more everywhere: the records move, the file is not rewritten.
    std::filesystem::remove(Root / "user/scores.txt");
    Engine::FileSystem::Init();
    // The offline 1800 is below the user's 2000, so nothing improves. The save was deleted above,
    // so a rewrite would be seen as the file coming back.
    ScoresTable::SetBest(kOffline, "level001.lvl", 1800);
    EXPECT_FALSE(ScoresTable::AdoptAnonymousScores());
    EXPECT_EQ(RecordsText(), "level001.lvl,fb1,2000 level002.lvl,fb1,900");
    EXPECT_FALSE(std::filesystem::exists(Root / "user/scores.txt"));
}

} // namespace
