/*
 * Tests life and booster requests between friends at two levels. The first group compares the
 * addresses, headers and bodies built for the table service as plain strings. The second fills
 * RequestStore, accepts requests and then looks at the lives, the statistics, the listener's
 * calls, the request timers and the saved files. Its fixture loads the user fbA with the friends
 * fbB and fbC, since whether a request is taken or granted depends on who is loaded.
 */
#include "game/profile/SocialTestSupport.h"

#include "game/profile/GameRequest.h"
#include "game/profile/GameRequests.h"
#include "game/profile/TableStorage.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
using SocialTesting::SocialTest;

// An id with a quote, an ampersand and a non-ASCII letter (UTF-8 c3 ab).
const std::string kAwkwardId = "fbO'Neil&Zo\xC3\xAB";
const std::string kHost = "https://acct.table.example.net/QSRequests";

// Both values are needed: with either one empty the builders return false.
void ConfigureTableService()
{
    TheOnlineConfig().StorageHost = "acct.table.example.net";
    TheOnlineConfig().RequestsTableQuery = "sv=test&sig=abc";
}

class SocialTableRequests : public SocialTest
{
protected:
    void SetUp() override
    {
        SocialTest::SetUp();
        ConfigureTableService();
    }

    // Tests compare the whole map with this one, so a missing, extra or changed header fails them.
    static TableStorage::Headers StandardHeaders()
    {
        return {{"x-ms-version", "2015-12-11"},
                {"Accept", "application/json;odata=nometadata"},
                {"Accept-Charset", "UTF-8"},
                {"Content-Type", "application/json"}};
    }
};

// Social data is held to what is safe. The table storage host and its access strings are settings,
// empty here, and without them no request is built
// (SocialTableRequests.NothingIsBuiltWithoutTheStorageSettings); no application secret exists; ids
// in addresses are quote-doubled and percent-encoded (this test); a message counts only when it is
// addressed to the user by an installed friend
// (SocialRequests.ReceivedMessagesAreTakenOnlyFromAnInstalledFriendToTheUser), and only once
// (SocialRequests.AMessageAcceptedTwiceGrantsOnce); a network id names a picture only when it holds
// ASCII letters, digits, "_" and "-" (SocialFacebook.OtherPicturesAndUnsafeIdsWriteNothing); names
// and ids from social JSON are blanked of what would change a save
// (SocialPlayersJson.SanitisingBlanksLineBreaksControlsAndBracesAndBreaksComments); friend pictures
// above 512 a side are not stored (SocialFacebook.APictureLargerThanTheNetworkCapIsNotStored).
TEST_F(SocialTableRequests, InboxQueryFiltersOnTheUserWithTheIdQuotedAndEncoded)
{
    PutPlayers("<UserPlayer>\n{\n   Id=" + kAwkwardId + "\n}\n");
    Players::Load();
    // Reading a players file refuses ids outside ASCII letters, digits, "_" and "-", so the
    // awkward id is set on the loaded user directly.
    Players::User->Id = kAwkwardId;
    std::string address;
    // Starts with another Accept value to show that the call replaces what the caller left in the
    // map.
    TableStorage::Headers headers = {{"Accept", "text/plain"}};

    ASSERT_TRUE(GameRequests::QueryInbox(address, headers));
    // The quote inside the id is doubled and then encoded, giving %27%27, so it cannot end the
    // filter's literal early. The ampersand becomes %26, so it cannot start a new query parameter.
    // The two quotes around the id stay as they are. The access string is joined with "&" because
    // the address already has a question mark.
    EXPECT_EQ(address, kHost + "()?$filter=To%20eq%20'fbO%27%27Neil%26Zo%c3%ab'"
                               "&$select=PartitionKey,From,To,Data&sv=test&sig=abc");
    EXPECT_EQ(headers, StandardHeaders());
}

TEST_F(SocialTableRequests, InboxQueryOfTheOfflineUser)
{
    std::string address;
    TableStorage::Headers headers;
    ASSERT_TRUE(GameRequests::QueryInbox(address, headers));
    EXPECT_EQ(address, kHost + "()?$filter=To%20eq%20'OfflinePlayerId'"
                               "&$select=PartitionKey,From,To,Data&sv=test&sig=abc");
}

TEST_F(SocialTableRequests, SendBuildsTheEntityAddressAndTheEscapedBody)
{
    std::string address;
    TableStorage::Headers headers;
    std::string body;
    ASSERT_TRUE(GameRequests::Send(kAwkwardId, "fb\"7\\", "sendlife", address, headers, body));

    // The key is sender, recipient and the current time joined by "_". Both ids are encoded, so
    // the quote and backslash of the recipient become %22 and %5c. This address has no query of
    // its own, so the access string follows a "?".
    EXPECT_EQ(address, kHost + "(PartitionKey='fbO%27%27Neil%26Zo%c3%ab_fb%227%5c_1709294400',"
                               "RowKey='')?sv=test&sig=abc");
    EXPECT_EQ(headers, StandardHeaders());
    // The body needs JSON escaping instead of percent-encoding: the double quote and the backslash
    // each gain a backslash, while the apostrophe, the ampersand and the UTF-8 bytes stay
    // unchanged.
    EXPECT_EQ(body, "{ \"From\":\"fbO'Neil&Zo\xC3\xAB\", \"To\":\"fb\\\"7\\\\\", "
                    "\"Data\":\"sendlife\" }");
}

TEST_F(SocialTableRequests, DeleteAddsIfMatch)
{
    std::string address;
    TableStorage::Headers headers;
    ASSERT_TRUE(GameRequests::Delete("fbB_fbA'_17", address, headers));

    EXPECT_EQ(address, kHost + "(PartitionKey='fbB_fbA%27%27_17',RowKey='')?sv=test&sig=abc");
    TableStorage::Headers expected = StandardHeaders();
    // The asterisk matches whatever version of the entity the service holds, so the delete does
    // not depend on a version read earlier.
    expected["If-Match"] = "*";
    EXPECT_EQ(headers, expected);
}

TEST_F(SocialTableRequests, NothingIsBuiltWithoutTheStorageSettings)
{
    // Host missing, access string missing, and both missing. A refused call must also leave its
    // output arguments untouched, which is why they are checked to be still empty.
    const std::pair<const char*, const char*> settings[] = {
        {"", "sv=test&sig=abc"}, {"acct.table.example.net", ""}, {"", ""}};
    for (const auto& [host, query] : settings)
    {
        SCOPED_TRACE(std::string(host) + " | " + query);
        TheOnlineConfig().StorageHost = host;
        TheOnlineConfig().RequestsTableQuery = query;
        std::string address;
        std::string body;
        TableStorage::Headers headers;
        EXPECT_FALSE(GameRequests::QueryInbox(address, headers));
        EXPECT_FALSE(GameRequests::Send("fbA", "fbB", "sendlife", address, headers, body));
        EXPECT_FALSE(GameRequests::Delete("id", address, headers));
        EXPECT_TRUE(address.empty());
        EXPECT_TRUE(body.empty());
        EXPECT_TRUE(headers.empty());
    }
}

// The joiner depends on whether the address already holds a question mark: entity addresses do
// not, the inbox query does.
TEST(SocialTableStorage, AppendQueryJoinsWithQuestionMarkOrAmpersand)
{
    std::string plain = "https://h/T";
    TableStorage::AppendQuery("a=1", plain);
    EXPECT_EQ(plain, "https://h/T?a=1");
    std::string queried = "https://h/T()?$filter=x";
    TableStorage::AppendQuery("a=1", queried);
    EXPECT_EQ(queried, "https://h/T()?$filter=x&a=1");
}

class SocialRequests : public SocialTest
{
protected:
    void SetUp() override
    {
        SocialTest::SetUp();
        ConfigureTableService();
        // fbC stands before fbB in the file, so a test that finds fbB first shows that the order
        // comes from the ids and not from the file.
        PutPlayers("<UserPlayer>\n{\n   Id=fbA\n}\n<Player>\n{\n   Id=fbC\n}\n"
                   "<Player>\n{\n   Id=fbB\n}\n");
        Players::Load();
        // With the file gone, its presence at the end of a test shows that the code under test
        // wrote it.
        std::filesystem::remove(Root / "user/players.txt");
    }

    // Settings and statistics are expected after every accepted request, even one that granted
    // nothing. The players file is expected only when a request went out, because that starts a
    // cool-down timer on the user.
    void ExpectProfileSaved(bool players)
    {
        EXPECT_EQ(Saved("players.txt"), players);
        EXPECT_TRUE(Saved("settings.txt"));
        EXPECT_TRUE(Saved("statistics.txt"));
    }
};

TEST_F(SocialRequests, TypeIndexIsExactAndCaseSensitive)
{
    // Index 3 stands for a name that matches none of the three types, be it a different case or an
    // empty text.
    const std::pair<const char*, int32_t> cases[] = {
        {"sendlife", 0}, {"asklife", 1}, {"sendbooster", 2}, {"SendLife", 3}, {"", 3}};
    for (const auto& [name, index] : cases)
    {
        EXPECT_EQ(GameRequest("", "", "", name).TypeIndex(), index) << name;
    }
}

TEST_F(SocialRequests, FriendEntriesFollowTheInstalledOrder)
{
    RequestStore::BuildFriendEntries();
    ASSERT_EQ(RequestStore::SendLifeEntries.size(), 2u);
    ASSERT_EQ(RequestStore::AskLifeEntries.size(), 2u);
    EXPECT_TRUE(RequestStore::Inbox.empty());
    const GameRequest& first = *RequestStore::SendLifeEntries[0];
    // The id is sender, "_", recipient, type, "_" and time, with nothing between recipient and
    // type. The type keeps the send and ask entries for the same friend apart, as both are made in
    // the same second.
    EXPECT_EQ(first.Id, "fbA_fbBsendlife_1709294400");
    EXPECT_EQ(first.From, "fbA");
    EXPECT_EQ(first.To, "fbB");
    EXPECT_EQ(RequestStore::SendLifeEntries[1]->To, "fbC");
    EXPECT_EQ(RequestStore::AskLifeEntries[1]->Id, "fbA_fbCasklife_1709294400");
    EXPECT_EQ(RequestStore::AskLifeEntries[1]->Type, "asklife");
}

TEST_F(SocialRequests, OnlyTheUserGivesNoEntries)
{
    // The fixture has removed the players file, so this Load leaves only the offline user and
    // there is no friend to build entries for.
    Players::Clear();
    Players::Load();
    RequestStore::BuildFriendEntries();
    EXPECT_TRUE(RequestStore::SendLifeEntries.empty());
    EXPECT_TRUE(RequestStore::AskLifeEntries.empty());
}

TEST_F(SocialRequests, AddReturnsTheRequestAlreadyHeldUnderAnId)
{
    RequestStore::BuildFriendEntries();
    GameRequest* held = RequestStore::AskLifeEntries[0].get();
    // The id alone decides. Sender, recipient, type and the first argument differ from the held
    // request, yet Add returns that one and puts nothing new into a list. The first call would
    // otherwise be a valid message for the inbox.
    EXPECT_EQ(RequestStore::Add(false, held->Id, "fbB", "fbA", "sendlife"), held);
    EXPECT_EQ(RequestStore::Add(true, held->Id, "fbA", "fbC", "sendlife"), held);
    EXPECT_TRUE(RequestStore::Inbox.empty());
    EXPECT_EQ(RequestStore::SendLifeEntries.size(), 2u);
}

TEST_F(SocialRequests, ReceivedMessagesAreTakenOnlyFromAnInstalledFriendToTheUser)
{
    struct Case
    {
        const char* from;
        const char* to;
        bool taken;
    };
    // Only the first is a friend writing to the user. The others are an unknown sender, the user
    // writing to himself, a message for another friend, and one for the offline id while fbA is
    // the user.
    const Case cases[] = {
        {"fbB", "fbA", true},  {"fbStranger", "fbA", false},      {"fbA", "fbA", false},
        {"fbB", "fbC", false}, {"fbB", "OfflinePlayerId", false},
    };
    int serial = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        // Each case needs a fresh id. With a repeated one Add would return the request held from
        // the first case and hide the refusal.
        const std::string id = "m" + std::to_string(++serial);
        GameRequest* added = RequestStore::Add(false, id, c.from, c.to, "sendlife");
        EXPECT_EQ(added != nullptr, c.taken);
        EXPECT_EQ(RequestStore::FindById(id) != nullptr, c.taken);
    }
    EXPECT_EQ(RequestStore::Inbox.size(), 1u);
}

TEST_F(SocialRequests, AcceptingAnAskLifeEntrySendsItAndCountsIt)
{
    RequestStore::BuildFriendEntries();
    RequestStore::AskLifeEntries[0]->Accept();

    EXPECT_EQ(TheStatistics().SentRequests[1], 1);
    EXPECT_EQ(listener.calls, std::vector<std::string>{"RequestSent 1"});
    // The cool-down is kept per friend: asking fbB blocks a second ask to fbB, but fbC can still
    // be asked.
    EXPECT_FALSE(Players::IsRequestAllowed("fbA", "fbB", 1));
    EXPECT_TRUE(Players::IsRequestAllowed("fbA", "fbC", 1));
    ExpectProfileSaved(true);
}

TEST_F(SocialRequests, AcceptingASendLifeEntrySendsItWithoutCountingIt)
{
    RequestStore::BuildFriendEntries();
    const int32_t lives = Settings::Money[2];
    // Entry 1 belongs to fbC, as the entries follow the order of the ids. Unlike an ask, a given
    // life leaves the SentRequests counters at zero.
    RequestStore::SendLifeEntries[1]->Accept();

    EXPECT_EQ(TheStatistics().SentRequests, (std::array<int32_t, 3>{0, 0, 0}));
    EXPECT_EQ(listener.calls, std::vector<std::string>{"RequestSent 0"});
    EXPECT_FALSE(Players::IsRequestAllowed("fbA", "fbC", 0));
    EXPECT_EQ(Settings::Money[2], lives) << "giving a life costs the giver nothing";
    ExpectProfileSaved(true);
}

TEST_F(SocialRequests, AReceivedLifeFromAFriendAddsOneLife)
{
    const int32_t lives = Settings::Money[2];
    // The result can be used unchecked because fbB is an installed friend and fbA is the user; for
    // a refused message Add returns null.
    RequestStore::Add(false, "fbB_fbA_17", "fbB", "fbA", "sendlife")->Accept();

    EXPECT_EQ(Settings::Money[2], lives + 1);
    EXPECT_EQ(TheStatistics().MoneyEarned[2], 1);
    // The first line reads as money slot 2, amount 1, reason 11, then the level. The gain is
    // reported before the acceptance.
    EXPECT_EQ(listener.calls,
              (std::vector<std::string>{"ResourceGained 2 1 11 (-1,0)", "RequestAccepted 0"}));
    ExpectProfileSaved(false);
}

// A message presented again, by the inbox or by a repeated answer, is the same message.
TEST_F(SocialRequests, AMessageAcceptedTwiceGrantsOnce)
{
    const int32_t lives = Settings::Money[2];
    GameRequest* life = RequestStore::Add(false, "fbB_fbA_17", "fbB", "fbA", "sendlife");
    life->Accept();
    life->Accept();
    // This is a new object with the same id, so a mark kept only on the first object would not
    // stop a second grant. The rule has to hold for the id.
    GameRequest(life->Id, life->From, life->To, life->Type).Accept();
    EXPECT_EQ(Settings::Money[2], lives + 1);
    EXPECT_EQ(TheStatistics().MoneyEarned[2], 1);

    GameRequest* ask = RequestStore::Add(false, "fbC_fbA_18", "fbC", "fbA", "asklife");
    ask->Accept();
    ask->Accept();
    // Answering an ask sends a life, so it is reported as a sent request of type 0, and the second
    // Accept must not send another.
    EXPECT_EQ(std::count(listener.calls.begin(), listener.calls.end(), "RequestSent 0"), 1);

    // Another message of the same friend is another life.
    RequestStore::Add(false, "fbB_fbA_19", "fbB", "fbA", "sendlife")->Accept();
    EXPECT_EQ(Settings::Money[2], lives + 2);
}

TEST_F(SocialRequests, AForgedLifeGivesNothing)
{
    const int32_t lives = Settings::Money[2];
    // These are built directly and so skip the check in Add. Accept has to test sender and
    // recipient itself, for an ask as well as for a life.
    const GameRequest forged[] = {{"x1", "fbStranger", "fbA", "sendlife"},
                                  {"x2", "fbB", "fbC", "sendlife"},
                                  {"x3", "fbStranger", "fbA", "asklife"}};
    for (const GameRequest& request : forged)
    {
        request.Accept();
    }
    EXPECT_EQ(Settings::Money[2], lives);
    EXPECT_TRUE(listener.calls.empty());
    ExpectProfileSaved(false);
}

TEST_F(SocialRequests, AnsweringAnAskLifeGivesTheLifeFromTheUserToTheFriend)
{
    const int32_t lives = Settings::Money[2];
    RequestStore::Add(false, "fbB_fbA_17", "fbB", "fbA", "asklife")->Accept();

    EXPECT_EQ(Settings::Money[2], lives);
    EXPECT_EQ(listener.calls, std::vector<std::string>{"RequestSent 0"});
    // The answer counts as a life sent by the user, so the type 0 timer is stored on fbA. The
    // friend who asked gets no timer, and the sent counter stays at zero as for any given life.
    EXPECT_FALSE(Players::IsRequestAllowed("fbA", "fbB", 0)) << "the user's cool-down runs";
    EXPECT_TRUE(Players::Find("fbB")->RequestTimers.empty());
    EXPECT_EQ(TheStatistics().SentRequests, (std::array<int32_t, 3>{0, 0, 0}));
    ExpectProfileSaved(true);
}

TEST_F(SocialRequests, BoosterGiftsAndUnknownTypesOnlySave)
{
    // A booster gift has a known type, yet sent or received it changes nothing here. It behaves
    // like the unknown "gift": no listener call, no count and no timer, but the profile is still
    // saved.
    const GameRequest requests[] = {{"", "fbA", "fbB", "sendbooster"},
                                    {"m", "fbB", "fbA", "sendbooster"},
                                    {"", "fbA", "fbB", "gift"}};
    for (const GameRequest& request : requests)
    {
        request.Accept();
    }
    EXPECT_TRUE(listener.calls.empty());
    EXPECT_EQ(TheStatistics().SentRequests, (std::array<int32_t, 3>{0, 0, 0}));
    ExpectProfileSaved(false);
}
} // namespace
