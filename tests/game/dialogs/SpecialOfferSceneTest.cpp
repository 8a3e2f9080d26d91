// The special offer over a stand-in map: the time left, going back as soon as no offer is
// current, the discount in the first badge line that takes it, and a buy that meets no network.

#include "game/dialogs/StoreDialogTestSupport.h"

#include "Engine/Strings/StringTable.h"
#include "game/dialogs/SpecialOfferScene.h"
#include "game/profile/Offer.h"
#include "game/profile/SpecialOffers.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using StoreDialogTesting::StoreDialogTest;

// Runs the special offer scene with a single made-up offer, 24 hours long with a discount of 50,
// in the global offer list. Tests make it current with Start, which sets the start time back from
// the constant kNow, so none has to wait for a clock. The time left and the badge texts are
// checked through static functions; the other tests open the scene over the map and step it with
// Frame and Settle.
class SpecialOfferSceneTest : public StoreDialogTest
{
protected:
    void SetUp() override
    {
        StoreDialogTest::SetUp();
        Use(TheSpecialOfferScene());
        SpecialOffers::Clear();
        Offer offer;
        offer.Name = "offer_starter";
        offer.OfferTime = 24 * 3600;
        offer.Discount = 50;
        offer.Diamonds = 120;
        SpecialOffers::Instance().push_back(offer);
    }

    void TearDown() override
    {
        SpecialOffers::Clear();
        Engine::StringTable::Clear();
        StoreDialogTest::TearDown();
    }

    // The offer current, started `ago` seconds before now.
    static void Start(int64_t ago)
    {
        // Index 0 is the one offer SetUp() put into the cleared list.
        SpecialOffers::CurrentOffer = 0;
        SpecialOffers::CurrentOfferStartTime = ProfileTesting::kNow - ago;
    }
};

// The time left is the offer's length less the time since its start. In the first row 86400 -
// 81000 leaves 5400 seconds, shown as 01:30:00; under an hour the hours are left out, as in 00:59.
TEST_F(SpecialOfferSceneTest, TheTimeLeftOfTheCurrentOffer)
{
    const struct
    {
        int64_t ago;
        const char16_t* shown;
    } cases[] = {
        {24 * 3600 - 90 * 60, u"01:30:00"},
        {24 * 3600 - 59, u"00:59"},
        {24 * 3600, u"00:00"},
        // Run out: never below 0.
        {25 * 3600, u"00:00"},
    };
    for (const auto& c : cases)
    {
        Start(c.ago);
        std::u16string shown;
        Engine::FormatSeconds(SpecialOfferScene::SecondsLeft(ProfileTesting::kNow), shown);
        EXPECT_EQ(shown, c.shown) << c.ago;
    }
    SpecialOffers::CurrentOffer = SpecialOffers::None;
    EXPECT_EQ(SpecialOfferScene::SecondsLeft(ProfileTesting::kNow), 0);
}

TEST_F(SpecialOfferSceneTest, ItGoesBackOnTheFirstFrameWithoutACurrentOffer)
{
    Start(60);
    SpecialOfferScene& offer = OpenOverMap(TheSpecialOfferScene());
    Frame();
    EXPECT_EQ(SceneManager::PendingScene, nullptr);
    ASSERT_NE(offer.BuyButton, nullptr);
    // The offer's time has run out.
    SpecialOffers::CurrentOffer = SpecialOffers::None;
    // One frame is enough, without any press: the scene asks for the map by itself once it finds
    // no current offer.
    Frame();
    EXPECT_EQ(SceneManager::PendingScene, &map);
    EXPECT_EQ(Settle(), &map);
}

// A line takes the number if it holds %i, and only its first %i is replaced: "%i %i" becomes "50
// %i". Once the first line has taken it, the second keeps its %i as plain text; if neither has
// one, both stay as they are.
TEST_F(SpecialOfferSceneTest, TheDiscountGoesIntoTheFirstBadgeLineThatTakesIt)
{
    const struct
    {
        const char16_t* texts;
        const char16_t* first;
        const char16_t* second;
    } cases[] = {
        {u"specialoffer_discount1=SAVE\nspecialoffer_discount2=%i%\n", u"SAVE", u"50%"},
        {u"specialoffer_discount1=-%i%\nspecialoffer_discount2=%i\n", u"-50%", u"%i"},
        {u"specialoffer_discount1=%i %i\nspecialoffer_discount2=OFF\n", u"50 %i", u"OFF"},
        {u"specialoffer_discount1=SAVE\nspecialoffer_discount2=BIG\n", u"SAVE", u"BIG"},
    };
    for (const auto& c : cases)
    {
        Engine::StringTable::Clear();
        Engine::StringTable::LoadText(c.texts);
        std::u16string first;
        std::u16string second;
        SpecialOfferScene::DiscountLines(50, first, second);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(second, c.second);
    }
}

TEST_F(SpecialOfferSceneTest, ABuyMeetsNoNetworkAndStartsNoPurchase)
{
    Start(60);
    SpecialOfferScene& offer = OpenOverMap(TheSpecialOfferScene());
    Frame();
    // Drops whatever the opening may have recorded, so only events of the buy count from here on.
    events.calls.clear();
    Click(offer.BuyButton);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].first, Engine::StringTable::Get("nonetwork_title"));
    EXPECT_TRUE(Events("PurchaseStarted").empty());
    Frame();
    EXPECT_EQ(SceneManager::CurrentScene, &offer);
    // A release outside the frame goes back.
    Click(Engine::Point{1.0f, 1.0f});
    EXPECT_EQ(Settle(), &map);
}

} // namespace
