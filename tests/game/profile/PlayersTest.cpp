/*
 * Tests the Players list: reading and writing "players.txt", raising the user's level, the
 * cool-downs between requests, and taking the user and friends from social JSON. The players are
 * global state, so a test that wants to see what the file holds calls Clear, then
 * FileSystem::Init, then Load. Fixtures that start from a stored user delete the file after
 * loading it, so that its return proves a save. Several tests feed damaged or hostile text and
 * expect the earlier state to remain.
 */
#include "game/profile/SocialTestSupport.h"

#include "Engine/Files/Scrambler.h"

#include <gtest/gtest.h>

namespace
{
using SocialTesting::kNow;
using SocialTesting::SocialTest;

class SocialPlayersFile : public SocialTest
{
};

TEST_F(SocialPlayersFile, ReadsTheUserTheFriendsAndTheFirstOfDuplicateTimers)
{
    PutPlayers(SocialTesting::Fixture("players_duplicates.desc"));
    Players::Load();

    ASSERT_NE(Players::User, nullptr);
    EXPECT_EQ(Players::User->Id, "fbA");
    ASSERT_EQ(Players::Installed.size(), 2u);
    EXPECT_EQ(Players::Installed[1]->Id, "fbB");
    EXPECT_EQ(Players::Installed[1]->FirstName, u"Björn");
    EXPECT_EQ(Players::Find("fbZ"), nullptr);
    // Once the file has given a user, no offline user is kept beside him.
    EXPECT_EQ(Players::Find("OfflinePlayerId"), nullptr);

    const auto& timers = Players::User->RequestTimers;
    ASSERT_EQ(timers.size(), 2u);
    // Of two timers for the same player and type the first one read wins, so a later duplicate
    // cannot move the cool-down.
    EXPECT_EQ(timers[0].Time, 1709290000);
    EXPECT_EQ(timers[1].Type, 1);
    EXPECT_EQ(timers[1].Time, 4102444800);
}

TEST_F(SocialPlayersFile, WritesTheUserFirstAsScrambledUtf16AfterAPlainByteOrderMark)
{
    // The friend stands before the user here, while the saved text must start with the user.
    PutPlayers("<Player>\n{\n   Id=fbB\n   FirstName=Bo\n}\n"
               "<UserPlayer>\n{\n   Id=fbA\n   FirstName=Ann\n   LastName=Lee\n"
               "   CurrentLevel=level005.lvl\n}\n");
    Players::Load();
    // Adds a timer stamped with the test clock, so that the saved text contains a block nested
    // inside the user's.
    Players::User->TouchRequestTimer("fbB", 1);
    Players::Save();

    const std::string bytes = Get("user/players.txt");
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xFE);
    EXPECT_NE(bytes[2], '<') << "the text is stored scrambled";

    std::u16string units;
    // Starts at 2 to skip the byte order mark, which is stored unscrambled, and takes two bytes
    // for each character.
    for (size_t at = 2; at + 1 < bytes.size(); at += 2)
    {
        // The low byte comes first: 41 00 gives 0x0041. Without the casts to unsigned char a byte
        // of 0x80 or more could be negative and would set the high bits of the result.
        units.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[at]) |
                                              static_cast<unsigned char>(bytes[at + 1]) << 8));
    }
    // Applying the scrambling a second time restores the text, so the same function serves for
    // reading.
    Engine::ScrambleWide(units);
    // Empty names and levels are still written as keys with no value, while a player without
    // timers gets no timer block.
    EXPECT_EQ(Engine::WideToUtf8(units), "<UserPlayer>\n"
                                         "{\n"
                                         "   Id=fbA\n"
                                         "   FirstName=Ann\n"
                                         "   LastName=Lee\n"
                                         "   CurrentLevel=level005.lvl\n"
                                         "   <GameRequestTimer>\n"
                                         "   {\n"
                                         "      Type=1\n"
                                         "      Time=1709294400\n"
                                         "      PlayerId=fbB\n"
                                         "   }\n"
                                         "}\n"
                                         "<Player>\n"
                                         "{\n"
                                         "   Id=fbB\n"
                                         "   FirstName=Bo\n"
                                         "   LastName=\n"
                                         "   CurrentLevel=\n"
                                         "}\n");
}

TEST_F(SocialPlayersFile, RoundTripKeepsNamesLevelsAndTimers)
{
    PutPlayers(SocialTesting::Fixture("players_duplicates.desc"));
    Players::Load();
    Players::Save();
    // Without Clear the checks below could pass on the players still in memory instead of those
    // read back.
    Players::Clear();
    Engine::FileSystem::Init();
    Players::Load();

    ASSERT_EQ(Players::Installed.size(), 2u);
    EXPECT_EQ(Players::User->Id, "fbA");
    EXPECT_EQ(Players::User->LastName, u"Ashby");
    EXPECT_EQ(Players::User->CurrentLevel, "level012.lvl");
    EXPECT_EQ(Players::Find("fbB")->FirstName, u"Björn");
    ASSERT_EQ(Players::User->RequestTimers.size(), 2u);
    EXPECT_EQ(Players::User->RequestTimers[0].Time, 1709290000);
    EXPECT_EQ(Players::User->RequestTimers[1].Time, 4102444800);
    EXPECT_EQ(Players::User->RequestTimers[1].PlayerId, "fbB");
}

TEST_F(SocialPlayersFile, MissingOrDamagedFileGivesTheOfflineUserAtLevelOne)
{
    // Each character takes two bytes. Dropping one byte therefore gives an odd length, and
    // dropping six removes the last three characters, line break, closing brace and line break, so
    // the block never ends.
    const std::string wellFormed = Engine::EncodeWideText(u"<UserPlayer>\n{\n   Id=fbA\n}\n", true);
    // The noise is given an explicit length of 9 because it holds zero bytes, at the first of
    // which a plain C string would end.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"missing", ""},
        {"one byte", "\xFF"},
        {"odd length", wellFormed.substr(0, wellFormed.size() - 1)},
        {"cut inside the block", wellFormed.substr(0, wellFormed.size() - 6)},
        {"not scrambled", Engine::EncodeWideText(u"<UserPlayer>\n{\n   Id=fbA\n}\n", false)},
        {"noise", std::string("\x13\x99\xFE\x00\x7B\x00\x00\xD8\x41", 9)},
    };
    for (const auto& [label, bytes] : cases)
    {
        SCOPED_TRACE(label);
        Players::Clear();
        Engine::StringTable::Set("player", u"You");
        Put("user/players.txt", bytes);
        Engine::FileSystem::Init();
        Players::Load();

        ASSERT_NE(Players::User, nullptr);
        EXPECT_EQ(Players::User->Id, "OfflinePlayerId");
        EXPECT_EQ(Players::User->FirstName, u"You");
        EXPECT_EQ(Players::User->LastName, u"");
        EXPECT_EQ(Players::GetUserLevel(), "level001.lvl");
        EXPECT_EQ(Players::Installed.size(), 1u);
    }
    // The file still holds the bytes of the last case, so falling back to the offline user did not
    // overwrite the damaged file.
    EXPECT_EQ(Get("user/players.txt"), cases.back().second) << "reading never writes";
}

class SocialPlayersProgress : public SocialTest
{
protected:
    void SetUp() override
    {
        SocialTest::SetUp();
        PutPlayers("<UserPlayer>\n{\n   Id=fbA\n   CurrentLevel=level012.lvl\n}\n");
        Players::Load();
        // Removed so that a later check for the file shows whether the code under test saved.
        std::filesystem::remove(Root / "user/players.txt");
    }
};

TEST_F(SocialPlayersProgress, UpdateLevelRaisesOnlyToALaterLevel)
{
    struct Case
    {
        const char* current;
        const char* given;
        const char* expected;
    };
    // A branch level ranks after the plain level of the same number, so level005branch replaces
    // level005 but not the reverse. An empty level ranks below the first one.
    const Case cases[] = {
        {"level012.lvl", "level010.lvl", "level012.lvl"},
        {"level012.lvl", "level012.lvl", "level012.lvl"},
        {"level012.lvl", "level013.lvl", "level013.lvl"},
        {"level005.lvl", "level005branch.lvl", "level005branch.lvl"},
        {"level005branch.lvl", "level005.lvl", "level005branch.lvl"},
        {"", "level001.lvl", "level001.lvl"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.current) + " <- " + c.given);
        // Each case needs the file gone again, or a save made by an earlier case would be taken
        // for its own.
        std::filesystem::remove(Root / "user/players.txt");
        Players::User->CurrentLevel = c.current;
        Players::UpdateLevel("fbA", c.given);
        EXPECT_EQ(Players::GetUserLevel(), c.expected);
        // A save is expected only when the level really changed; an equal or earlier level writes
        // nothing.
        EXPECT_EQ(Saved("players.txt"), std::string(c.current) != c.expected);
    }
}

TEST_F(SocialPlayersProgress, UnknownPlayersChangeNothingAndSaveNothing)
{
    Players::UpdateLevel("fbNobody", "level050.lvl");
    Players::MarkRequestSent("fbNobody", "fbA", 0);
    EXPECT_FALSE(Saved("players.txt"));
    EXPECT_EQ(Players::GetUserLevel(), "level012.lvl");
}

TEST_F(SocialPlayersProgress, CanRequestOnlyOnceTheCooldownHasPassed)
{
    // The timer belongs to one player and one type: fbC with type 0 and fbB with type 1 are not
    // held back by it.
    Players::User->TouchRequestTimer("fbB", 0);
    EXPECT_TRUE(Players::User->CanRequest("fbC", 0, 3600));
    EXPECT_TRUE(Players::User->CanRequest("fbB", 1, 3600));

    // The limit is strict: after exactly 3600 s the request is still refused, and one second later
    // it is allowed.
    Engine::TestClock::Set(Engine::UnixTime{kNow + 3600, 0});
    EXPECT_FALSE(Players::User->CanRequest("fbB", 0, 3600));
    Engine::TestClock::Set(Engine::UnixTime{kNow + 3601, 0});
    EXPECT_TRUE(Players::User->CanRequest("fbB", 0, 3600));
}

TEST_F(SocialPlayersProgress, AskLifeCooldownDependsOnFullLives)
{
    // The cool-downs are in hours, the time left in seconds. Three hours after the request, 10800
    // s have passed: below full lives 7200 - 10800 = -3600, so it is allowed; at full lives 14400
    // - 10800 = 3600 s remain. The lives are looked at when asking, so the same timer gives both
    // answers.
    GameplaySettings::AskLifeRequestCooldown = 2.0f;
    GameplaySettings::AskLifeWhenFullRequestCooldown = 4.0f;
    Players::MarkRequestSent("fbA", "fbB", 1);
    EXPECT_TRUE(Saved("players.txt"));
    Engine::TestClock::Set(Engine::UnixTime{kNow + 3 * 3600, 0});

    Settings::Money[2] = GameplaySettings::LivesMaxValue - 1;
    EXPECT_TRUE(Players::IsRequestAllowed("fbA", "fbB", 1));
    EXPECT_EQ(Players::RequestCooldownLeft("fbA", "fbB", 1), -3600);

    Settings::Money[2] = GameplaySettings::LivesMaxValue;
    EXPECT_FALSE(Players::IsRequestAllowed("fbA", "fbB", 1));
    EXPECT_EQ(Players::RequestCooldownLeft("fbA", "fbB", 1), 3600);
}

TEST_F(SocialPlayersProgress, OnlyTheUserMayRequest)
{
    EXPECT_FALSE(Players::IsRequestAllowed("fbB", "fbA", 0));
    // Zero here does not mean that a request may be sent: for a sender other than the user the
    // call returns 0 although IsRequestAllowed refuses.
    EXPECT_EQ(Players::RequestCooldownLeft("fbB", "fbA", 0), 0);
    // A recipient need not be a known player; with no timer for him there is nothing to wait for.
    EXPECT_TRUE(Players::IsRequestAllowed("fbA", "fbStranger", 0));
    EXPECT_EQ(Players::RequestCooldownLeft("fbA", "fbStranger", 0), 0);
}

class SocialPlayersJson : public SocialTest
{
};

TEST_F(SocialPlayersJson, SocialLogInKeepsTheFurtherLevelAndDropsTheOfflineUser)
{
    // The network id 42 becomes "fb42", which is already stored as a friend at level 15. On log-in
    // that record becomes the user and takes over level 20 from the offline user, who is then
    // removed.
    PutPlayers("<UserPlayer>\n{\n   Id=OfflinePlayerId\n   CurrentLevel=level020.lvl\n}\n"
               "<Player>\n{\n   Id=fb42\n   CurrentLevel=level015.lvl\n}\n");
    Players::Load();
    Players::OnUserInfo(R"({"id":"42","first_name":"Ann","last_name":"Lee"})");

    EXPECT_EQ(Players::User->Id, "fb42");
    EXPECT_EQ(Players::GetUserLevel(), "level020.lvl");
    EXPECT_EQ(Players::Find("OfflinePlayerId"), nullptr);
    ASSERT_EQ(Players::Installed.size(), 1u);

    // Save is not called in this test, so finding the new user after a reload shows that the
    // log-in wrote the file itself.
    Players::Clear();
    Engine::FileSystem::Init();
    Players::Load();
    EXPECT_EQ(Players::User->Id, "fb42");
    EXPECT_EQ(Players::GetUserLevel(), "level020.lvl");
    EXPECT_EQ(Players::Installed.size(), 1u);
}

TEST_F(SocialPlayersJson, NumericIdsAndFriendsSortByIdAndOnlyBooleanTrueIsInstalled)
{
    Players::Load();
    Players::OnUserInfo(R"({"id":7,"first_name":"Zoë"})");
    // The text "true" is not the boolean, so Cy counts as not installed. The second entry with id
    // 9 is ignored and the first name stays.
    Players::OnFriendsList(R"({"data":[
        {"id":"9","first_name":"Ivy","installed":true},
        {"id":"3","first_name":"Cy","installed":"true"},
        {"id":"10","first_name":"Tess","installed":true},
        {"id":"9","first_name":"Ivy again","installed":true}]})");

    EXPECT_EQ(Players::User->Id, "fb7");
    EXPECT_EQ(Players::User->FirstName, u"Zoë");
    ASSERT_EQ(Players::Installed.size(), 3u);
    // Ids are ordered as text, not as numbers, so "fb10" comes before "fb7". The user stands in
    // the same list as the installed friends.
    EXPECT_EQ(Players::Installed[0]->Id, "fb10");
    EXPECT_EQ(Players::Installed[1]->Id, "fb7");
    EXPECT_EQ(Players::Installed[2]->Id, "fb9");
    EXPECT_EQ(Players::Installed[2]->FirstName, u"Ivy");
    ASSERT_EQ(Players::NotInstalled.size(), 1u);
    EXPECT_EQ(Players::NotInstalled[0]->Id, "fb3");
}

// JSON of the wrong shape is checked before every access and skipped; counters never fall
// (StatisticsTest.LoadingMergesByMaxima). A duplicate achievement that is discarded disconnects
// from the signals (AchievementsTest.DuplicateIdKeepsTheFirstAndStaysDisconnected).
TEST_F(SocialPlayersJson, WrongShapesAndBrokenTextsChangeNothing)
{
    Players::Load();
    // Covers empty and cut texts, a root that is not an object, a missing id, and ids of the wrong
    // kind or empty. None may replace the offline user.
    const char* const userTexts[] = {"",
                                     "{",
                                     "not json",
                                     "[1,2]",
                                     "\"42\"",
                                     "{}",
                                     R"({"id":{"x":1}})",
                                     R"({"id":[4]})",
                                     R"({"id":true})",
                                     R"({"id":null})",
                                     R"({"id":""})"};
    for (const char* text : userTexts)
    {
        SCOPED_TRACE(text);
        Players::OnUserInfo(text);
        EXPECT_EQ(Players::User->Id, "OfflinePlayerId");
        EXPECT_EQ(Players::Installed.size(), 1u);
    }
    // Covers a wrong root, a data field that is not a list, list items that are not objects or
    // have an unusable id, and a cut text.
    const char* const friendTexts[] = {"[]", R"({"data":5})", R"({"data":{"id":"1"}})",
                                       R"({"data":[1,"x",null,[],{"id":{}}]})", "{\"data\":["};
    for (const char* text : friendTexts)
    {
        SCOPED_TRACE(text);
        Players::OnFriendsList(text);
        EXPECT_EQ(Players::Installed.size(), 1u);
        EXPECT_TRUE(Players::NotInstalled.empty());
    }
    // Refused input must not cause a save either, so the file was never created.
    EXPECT_FALSE(Saved("players.txt"));
}

TEST_F(SocialPlayersJson, SanitisingBlanksLineBreaksControlsAndBracesAndBreaksComments)
{
    // Each unwanted character becomes one space, so the length stays the same and a line break of
    // two characters leaves two spaces. A slash is blanked when the one kept before it is also a
    // slash: in a///b the second goes, and the third then follows a space and stays. The equals
    // sign and non-ASCII letters are kept. The literal is split after \x01 because the c would
    // otherwise be read as part of the hex escape.
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"Ann", u"Ann"},
        {u"Ann\r\nLee", u"Ann  Lee"},
        {u"a\tb\x01"
         u"c\x7F",
         u"a b c "},
        {u"{Ann}", u" Ann "},
        {u"http://x", u"http:/ x"},
        {u"a///b", u"a/ /b"},
        {u"Zoë=1", u"Zoë=1"},
    };
    for (const auto& [raw, stored] : cases)
    {
        EXPECT_EQ(Players::SanitizeSocialText(raw), stored);
    }
    // The overload for narrow strings follows the same rules.
    EXPECT_EQ(Players::SanitizeSocialText(std::string("4\n2}")), "4 2 ");
}

// An id goes into "scores.txt" records, "players.txt" and picture file names: only ids of ASCII
// letters, digits, "_" and "-" are stored, from the network and from the file alike.
TEST_F(SocialPlayersJson, IdsOutsideTheFixedSetAreRefused)
{
    struct IdCase
    {
        const char* json;
        const char* stored;
    };
    // Accepted ids gain the "fb" prefix and may be JSON texts or numbers. 98765432101 does not fit
    // in 32 bits, so it also shows that a long numeric id is not cut. A null in the second column
    // means refused.
    const IdCase cases[] = {
        {R"({"id":"1234"})", "fb1234"},   {R"({"id":98765432101})", "fb98765432101"},
        {R"({"id":"a_B-9"})", "fba_B-9"}, {R"({"id":"12 34"})", nullptr},
        {R"({"id":"12,34"})", nullptr},   {R"({"id":"Zo\u00eb"})", nullptr},
        {R"({"id":"x}"})", nullptr},      {R"({"id":"a.b"})", nullptr},
        {R"({"id":"a/b"})", nullptr},
    };
    for (const IdCase& c : cases)
    {
        SCOPED_TRACE(c.json);
        Players::Clear();
        std::filesystem::remove(Root / "user/players.txt");
        Engine::FileSystem::Init();
        Players::Load();
        // The same id is offered first as a friend and then as the user, so both ways in must
        // apply the rule.
        Players::OnFriendsList(std::string(R"({"data":[)") + c.json + "]}");
        Players::OnUserInfo(c.json);
        if (c.stored != nullptr)
        {
            EXPECT_EQ(Players::User->Id, c.stored);
        }
        else
        {
            EXPECT_EQ(Players::User->Id, "OfflinePlayerId");
            EXPECT_TRUE(Players::NotInstalled.empty());
        }
        EXPECT_EQ(Players::Installed.size(), 1u);
    }

    // From the file: a record with an invalid id is passed over, the user read before it stays.
    Players::Clear();
    // Three invalid ids in one file: a timer's player, a friend, and a second user record. The
    // timer is dropped without losing its owner, and the second user record must not replace the
    // first.
    PutPlayers("<UserPlayer>\n{\n   Id=fbA\n   CurrentLevel=level004.lvl\n"
               "   <GameRequestTimer>\n   {\n      Type=0\n      Time=5\n"
               "      PlayerId=fb B\n   }\n}\n"
               "<Player>\n{\n   Id=fb B\n}\n<UserPlayer>\n{\n   Id=fb\u00e9\n}\n");
    Players::Load();
    EXPECT_EQ(Players::User->Id, "fbA");
    EXPECT_EQ(Players::GetUserLevel(), "level004.lvl");
    EXPECT_EQ(Players::Installed.size(), 1u);
    EXPECT_TRUE(Players::User->RequestTimers.empty());
    // The check also holds for timers set while the game runs, not only for those read from the
    // file.
    Players::User->TouchRequestTimer("fb,C", 0);
    EXPECT_TRUE(Players::User->RequestTimers.empty());
}

TEST_F(SocialPlayersJson, NamesCannotInjectRecordsIntoThePlayersFile)
{
    Players::Load();
    // In the raw literal the \n is still a JSON escape, and the parser turns it into a real line
    // break. Stored unchanged, the first name would close the user's block and open a second user
    // record with its own id and level.
    Players::OnUserInfo(
        R"({"id":"42","first_name":"Ann}\n<UserPlayer>\n{\nId=fbEvil\nCurrentLevel=level999.lvl","last_name":"Lee // admin"})");
    Players::OnFriendsList(
        R"({"data":[{"id":"5\n}\n<UserPlayer>\n{\nId=fbEvil2","installed":true}]})");
    // Raising the level writes the players file, with the names taken from the JSON, and the
    // reload then shows how those names read back.
    Players::UpdateLevel("fb42", "level002.lvl");
    Players::Clear();
    Engine::FileSystem::Init();
    Players::Load();

    EXPECT_EQ(Players::User->Id, "fb42");
    EXPECT_EQ(Players::GetUserLevel(), "level002.lvl");
    // The second slash became a space and the original space follows it, hence two spaces before
    // the last word.
    EXPECT_EQ(Players::User->LastName, u"Lee /  admin");
    EXPECT_EQ(Players::Find("fbEvil"), nullptr);
    EXPECT_EQ(Players::Find("fbEvil2"), nullptr);
    // The friend whose id holds line breaks and braces was refused, not stored.
    EXPECT_EQ(Players::Installed.size(), 1u);
}
} // namespace
