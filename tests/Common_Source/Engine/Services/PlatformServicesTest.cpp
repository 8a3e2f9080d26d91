/*
 * Exercises the network, advertising, social and store services with fakes or with no provider at
 * all. Message boxes are caught by a hook and collected as caption and text, which shows both what
 * the user would see and when nothing is shown. Much of the state is global, namely the string
 * table, the hook, the product lists and the current Facebook host, so it has to be put back after
 * a test.
 */
#include "Engine/Platform/MessageBox.h"
#include "Engine/Services/AdHost.h"
#include "Engine/Services/Facebook.h"
#include "Engine/Services/Network.h"
#include "Engine/Services/Store.h"
#include "Engine/Strings/StringTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{

using Box = std::pair<std::u16string, std::u16string>; // caption, text

// The string table is filled first because the boxes take their caption and text from it by key.
class PlatformServicesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Engine::StringTable::Clear();
        Engine::StringTable::Set("nonetwork_title", u"No connection");
        Engine::StringTable::Set("nonetwork_message", u"Check your connection.");
        Engine::StringTable::Set("no_video_title", u"No video");
        Engine::StringTable::Set("no_video_message", u"No video right now.");
        Engine::SetMessageBoxHook([this](const std::u16string& caption, const std::u16string& text)
                                  { boxes.emplace_back(caption, text); });
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it must be gone before the fixture is destroyed.
        Engine::SetMessageBoxHook(nullptr);
        Engine::StringTable::Clear();
        Engine::Store::Products.clear();
        Engine::Store::Offers.clear();
    }

    std::vector<Box> boxes;
};

// Two calls give two equal boxes: the check does not remember that it has already told the user.
TEST_F(PlatformServicesTest, NetworkCheckAlwaysShowsItsBoxAndFails)
{
    EXPECT_FALSE(Engine::Network::CheckAvailable());
    EXPECT_FALSE(Engine::Network::CheckAvailable());
    EXPECT_EQ(boxes, (std::vector<Box>{{u"No connection", u"Check your connection."},
                                       {u"No connection", u"Check your connection."}}));
    // A request shows no box of its own, so the count stays at the two from the checks.
    Engine::Network::SendRequest("http://example.invalid/", "", "");
    EXPECT_EQ(boxes.size(), 2u);
}

// The two flags decide what the host may ask of this provider, and the tag tells in the log which
// one was asked.
class CountingProvider : public Engine::AdProvider
{
public:
    CountingProvider(bool video, bool interstitial, std::vector<std::string>& log, std::string tag)
        : log_(log), tag_(std::move(tag))
    {
        HasVideo = video;
        HasInterstitial = interstitial;
    }
    void ShowRewardedVideo(const std::string& placement) override
    {
        log_.push_back(tag_ + " video " + placement);
    }
    void VideoRequest() override { log_.push_back(tag_ + " request"); }
    void ShowInterstitial() override { log_.push_back(tag_ + " interstitial"); }

private:
    std::vector<std::string>& log_;
    std::string tag_;
};

TEST_F(PlatformServicesTest, AdsGoToTheFirstProviderThatOffersThem)
{
    Engine::AdHost host;
    // The host must accept all three calls with an empty provider list.
    host.ShowRewardedVideo("lives"); // no provider: nothing, no box
    host.ShowInterstitial();
    host.ForwardVideoCommand();
    EXPECT_TRUE(boxes.empty());

    std::vector<std::string> log;
    host.Providers.push_back(std::make_unique<CountingProvider>(false, true, log, "a"));
    host.Providers.push_back(std::make_unique<CountingProvider>(true, true, log, "b"));
    host.Providers.push_back(std::make_unique<CountingProvider>(true, false, log, "c"));
    host.ShowRewardedVideo("lives");
    host.ShowInterstitial();
    host.ForwardVideoCommand();
    // Provider a has no video, so the video goes on to b, while a takes the interstitial. The
    // forwarded request also goes to b and stops there, though c has video too.
    EXPECT_EQ(log, (std::vector<std::string>{"b video lives", "a interstitial", "b request"}));

    // The box comes from the failure report, not from the earlier calls that found no provider.
    host.OnVideoFailed("lives");
    EXPECT_EQ(boxes, (std::vector<Box>{{u"No video", u"No video right now."}}));
    host.DeleteProviders();
    EXPECT_TRUE(host.Providers.empty());
}

// Only the log-in answer matters here; the other overrides are empty because the interface
// requires them.
class FakeSocial : public Engine::FacebookImpl
{
public:
    explicit FakeSocial(bool loggedIn) : loggedIn_(loggedIn) {}
    void SetListener(Engine::Facebook*) override {}
    void LogIn() override {}
    bool IsLoggedIn() override { return loggedIn_; }
    void RequestUserInfo() override {}
    void RequestFriends() override {}
    void RequestPicture(const std::string&, int32_t) override {}
    void ShareLink(const std::string&, const std::string&) override {}
    void InviteFriends() override {}

private:
    bool loggedIn_;
};

// Being logged in takes a host, a platform object in it and a yes from that object. The steps add
// these one at a time, then remove the object while the host still lives.
TEST_F(PlatformServicesTest, SocialLogInNeedsAPlatformObjectThatSaysSo)
{
    EXPECT_FALSE(Engine::IsSocialLoggedIn()); // no host at all
    {
        Engine::Facebook host;
        EXPECT_EQ(Engine::Facebook::Instance(), &host);
        EXPECT_FALSE(Engine::IsSocialLoggedIn());
        host.Impl = std::make_unique<FakeSocial>(false);
        EXPECT_FALSE(Engine::IsSocialLoggedIn());
        host.Impl = std::make_unique<FakeSocial>(true);
        EXPECT_TRUE(Engine::IsSocialLoggedIn());
        host.DeleteImpl();
        EXPECT_FALSE(Engine::IsSocialLoggedIn());
    }
    // The host registered itself on construction and must withdraw on destruction, or Instance
    // would point at a dead object.
    EXPECT_EQ(Engine::Facebook::Instance(), nullptr);
}

// A second host that lives for a while, as a test's own, hands back to the one that was there.
TEST_F(PlatformServicesTest, AHostThatGoesAwayLeavesTheOneBeforeItInExistence)
{
    Engine::Facebook global;
    {
        Engine::Facebook local;
        EXPECT_EQ(Engine::Facebook::Instance(), &local);
    }
    EXPECT_EQ(Engine::Facebook::Instance(), &global);
    {
        auto first = std::make_unique<Engine::Facebook>();
        auto second = std::make_unique<Engine::Facebook>();
        // The older host goes while the newer one is current. The newer must stay current, and
        // when it goes in turn it must hand back to global, not to the host already destroyed.
        first.reset();
        EXPECT_EQ(Engine::Facebook::Instance(), second.get()) << "out of order";
        second.reset();
    }
    EXPECT_EQ(Engine::Facebook::Instance(), &global);
}

// Ids are compared by character code, so "coins_B" precedes "coins_a" because B is 0x42 and a is
// 0x61. Titles and prices arrive as UTF-8 and are stored as UTF-16.
TEST_F(PlatformServicesTest, ProductsAreFiledByIdWithOffersApart)
{
    Engine::Store::AddProduct("coins_b", "B", "$2");
    Engine::Store::AddProduct("coins_a", "Caf\xC3\xA9", "1,99 \xE2\x82\xAC");
    Engine::Store::AddProduct("SpecialOffer1", "S", "$5");
    Engine::Store::AddProduct("coins_B", "upper case sorts first", "$3");
    Engine::Store::AddProduct("offer_2", "o", "$1");
    // A repeated id is not merged: it makes a second entry, placed in front of the one already
    // there.
    Engine::Store::AddProduct("coins_a", "again", "$1");

    std::vector<std::string> ids;
    for (const Engine::ProductInfo& p : Engine::Store::Products)
    {
        ids.push_back(p.id);
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"coins_B", "coins_a", "coins_a", "coins_b"}));
    EXPECT_EQ(Engine::Store::Products[1].title, u"again"); // before the equal id
    EXPECT_EQ(Engine::Store::Products[2].title, u"Caf\u00E9");
    EXPECT_EQ(Engine::Store::Products[2].price, u"1,99 \u20AC");
    ASSERT_EQ(Engine::Store::Offers.size(), 2u);
    EXPECT_EQ(Engine::Store::Offers[0].id, "SpecialOffer1");
    EXPECT_EQ(Engine::Store::Offers[1].id, "offer_2");

    // Both lists are emptied even though nobody can fill them again.
    Engine::Store::RefreshProducts(); // no provider: the lists stay empty
    EXPECT_TRUE(Engine::Store::Products.empty());
    EXPECT_TRUE(Engine::Store::Offers.empty());
    // Without a provider the update has nothing to do and must simply return.
    Engine::Store::Update();
}

} // namespace
