/*
 * Feeds GameFacebook the answers a social network would give, as JSON text and picture bytes, and
 * watches what comes out. Requests to the network land in the platform list through a recording
 * Impl, game events land in the listener, and pictures show up as files under the user folder and
 * as registered textures. Ids from the network are bare, such as 42, while the game's own player
 * ids carry the fb prefix.
 */
#include "game/profile/SocialTestSupport.h"

#include "Engine/Render/TextureManager.h"
#include "game/profile/GameFacebook.h"
#include "game/values/CellSize.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
using SocialTesting::SocialTest;

// Records the four requests the cases look at and ignores the rest, so no network or login is
// involved.
class RecordingFacebookImpl : public Engine::FacebookImpl
{
public:
    explicit RecordingFacebookImpl(std::vector<std::string>& calls) : calls(calls) {}
    void SetListener(Engine::Facebook*) override {}
    void LogIn() override {}
    bool IsLoggedIn() override { return true; }
    void RequestUserInfo() override { calls.push_back("user"); }
    void RequestFriends() override { calls.push_back("friends"); }
    void RequestPicture(const std::string& id, int32_t size) override
    {
        calls.push_back("picture " + id + " " + std::to_string(size));
    }
    void ShareLink(const std::string& player, const std::string& link) override
    {
        calls.push_back("share " + player + " " + link);
    }
    void InviteFriends() override {}

    std::vector<std::string>& calls;
};

class SocialFacebook : public SocialTest
{
protected:
    // Called by the cases themselves rather than in a set-up, so that behaviour without an Impl
    // can be tested as well.
    void Attach() { facebook.Impl = std::make_unique<RecordingFacebookImpl>(platform); }

    GameFacebook facebook;
    std::vector<std::string> platform;
};

TEST(SocialFacebookIds, StripIdPrefixRemovesOnlyALeadingPrefix)
{
    // An fb at the end stays, an id that is only the prefix becomes empty, and the offline id
    // passes through unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"fb123", "123"}, {"123fb", "123fb"}, {"fb", ""}, {"OfflinePlayerId", "OfflinePlayerId"}};
    for (const auto& [id, stripped] : cases)
    {
        EXPECT_EQ(GameFacebook::StripIdPrefix(id), stripped) << id;
    }
}

TEST_F(SocialFacebook, LogInAsksForTheUserAndTheFriends)
{
    // Without an Impl this asks for nothing, so the list below holds the requests of the second
    // login only.
    facebook.OnLoggedIn();
    Attach();
    facebook.OnLoggedIn();
    EXPECT_EQ(platform, (std::vector<std::string>{"user", "friends"}));
}

TEST_F(SocialFacebook, OnlyTheFirstSocialUserReportsTheConnection)
{
    Players::Load();
    facebook.OnUserInfo(R"({"id":"42"})");
    // The second user replaces the first as the current player but must not report a connection
    // again.
    facebook.OnUserInfo(R"({"id":"43"})");
    EXPECT_EQ(listener.calls, std::vector<std::string>{"FBConnected fb42 (1,0)"});
    EXPECT_EQ(Players::User->Id, "fb43");
}

TEST_F(SocialFacebook, FriendListWithoutInstalledFriendsStillAsksForTheUserPicture)
{
    Attach();
    // The fraction shows the rounding: a cell of 96.7 asks for a picture of 96, cut down and not
    // rounded up.
    CellSize = 96.7f;
    Players::Load();
    facebook.OnUserInfo(R"({"id":"42"})");
    // Drops the connection report, so only what the friend list causes is compared.
    listener.calls.clear();
    facebook.OnFriendsList(R"({"data":[{"id":"5"}]})");

    EXPECT_EQ(platform, std::vector<std::string>{"picture 42 96"});
    EXPECT_EQ(listener.calls, std::vector<std::string>{"GetFBFriends fb42 0"});
}

// A 16 x 16 JPEG; its frame header holds the height and width at bytes 163 to 166.
std::string PictureFixture()
{
    return ProfileTesting::ReadFile(std::string(QS_TEST_FIXTURES) + "/images/solid.jpg");
}

TEST_F(SocialFacebook, AJpegPictureIsStoredUnderTheSocialIdAndRegistered)
{
    const std::string jpeg = PictureFixture();
    facebook.OnPictureLoaded("42", reinterpret_cast<const uint8_t*>(jpeg.data()),
                             static_cast<uint32_t>(jpeg.size()));

    // The bytes are stored as received. The file lies in the user folder, but the texture is found
    // by its bare file name.
    EXPECT_EQ(Get("user/fb42.jpg"), jpeg);
    EXPECT_NE(Engine::TextureManager::FindTexture("fb42.jpg"), nullptr);
}

// A friend's picture is drawn the size of a board cell: the network's pictures have a smaller
// cap than the game's own.
TEST_F(SocialFacebook, APictureLargerThanTheNetworkCapIsNotStored)
{
    for (const int side : {600, 16000})
    {
        std::string jpeg = PictureFixture();
        // Only the height and width in the header change, high byte first: 600 becomes 02 58 and
        // 16000 becomes 3E 80. The image data is still 16 x 16, so the refusal has to come from
        // the stated size.
        jpeg[163] = jpeg[165] = static_cast<char>(side >> 8);
        jpeg[164] = jpeg[166] = static_cast<char>(side & 0xFF);
        facebook.OnPictureLoaded("42", reinterpret_cast<const uint8_t*>(jpeg.data()),
                                 static_cast<uint32_t>(jpeg.size()));
    }
    EXPECT_TRUE(std::filesystem::is_empty(Root / "user"));
    EXPECT_TRUE(Engine::TextureManager::Textures().empty());
}

TEST_F(SocialFacebook, OtherPicturesAndUnsafeIdsWriteNothing)
{
    const uint8_t jpeg[] = {0xFF, 0xD8, 0xFF};
    const uint8_t png[] = {0x89, 0x50, 0x4E, 0x47};
    struct Case
    {
        const char* id;
        const uint8_t* bytes;
        uint32_t length;
    };
    // The first three have a usable id but bad bytes: too short, a PNG signature, and a null
    // pointer with a length. The others start like a JPEG but carry an id that is empty or has a
    // separator, dot, space, colon or non-ASCII letter.
    const Case cases[] = {
        {"42", jpeg, 1},         {"42", png, sizeof png}, {"42", nullptr, 3}, {"../42", jpeg, 3},
        {"a/b", jpeg, 3},        {"a\\b", jpeg, 3},       {"4.2", jpeg, 3},   {"", jpeg, 3},
        {"Zo\xC3\xAB", jpeg, 3}, {"42 ", jpeg, 3},        {"x:y", jpeg, 3},
    };
    for (const Case& c : cases)
    {
        facebook.OnPictureLoaded(c.id, c.bytes, c.length);
    }
    EXPECT_TRUE(std::filesystem::is_empty(Root / "user"));
    EXPECT_TRUE(std::filesystem::is_empty(Root / "data"));
    EXPECT_TRUE(Engine::TextureManager::Textures().empty());
    // Letters, digits, underscore and hyphen are accepted, so the check does not simply refuse
    // everything.
    EXPECT_TRUE(GameFacebook::IsSafePictureId("Ab_9-z"));
}

TEST_F(SocialFacebook, ShareLinkNeedsTheSharingHost)
{
    Attach();
    // The title is built from this string and the level number; its space appears as %20 in the
    // link.
    Engine::StringTable::Set("fb_level", u"Level");
    // An Impl is attached, so the empty list below is due to the missing host alone.
    facebook.ShareLevelComplete(5, 1200);
    EXPECT_EQ(GameFacebook::BuildLevelLink("Level%205", 1200), "");
    EXPECT_TRUE(platform.empty());

    TheOnlineConfig().SharingHost = "share.example.org";
    // A negative score goes into the link as it is.
    EXPECT_EQ(GameFacebook::BuildLevelLink("x", -3),
              "https://share.example.org/fb/og/complete_level.php?title=x&score=-3");
    facebook.ShareLevelComplete(5, 1200);
    // No user info has arrived in this case, so the share goes out under the offline player's id.
    EXPECT_EQ(platform, std::vector<std::string>{"share OfflinePlayerId "
                                                 "https://share.example.org/fb/og/"
                                                 "complete_level.php?title=Level%205&score=1200"});
}
} // namespace
