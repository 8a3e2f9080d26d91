/*
 * These tests take the offers through their life: loaded from a scrambled file, chosen by start
 * type, run for their time, rested, and held back until enough failures are counted. In memory an
 * offer is known by its index in the loaded list, in the save by its name. Time passes only when a
 * test moves the test clock, and Update then notices that an offer or its rest has ended. Since
 * the list, the current offer and the level packs are global, each test sets up what it needs
 * before acting.
 */
#include "game/profile/SpecialOffers.h"

#include "game/profile/Analytics.h"
#include "game/profile/InAppPrices.h"
#include "game/profile/ProfileTestSupport.h"

#include "Engine/Desc/DescNode.h"
#include "game/map/LevelPack.h"
#include "game/map/LevelPacks.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

namespace
{
using ProfileTesting::Fixture;
using ProfileTesting::kNow;

class SpecialOffersTest : public ProfileTesting::ProfileTest
{
protected:
    void LoadOffers(const std::string& text)
    {
        PutScrambledData("offers.desc", text);
        SpecialOffers::Load("offers.desc");
    }

    // The index must be below the number of offers loaded, so LoadOffers comes first in each test
    // that uses this.
    Offer& At(size_t index) { return SpecialOffers::Instance()[index]; }
};

TEST_F(SpecialOffersTest, OldPriceTexts)
{
    // The old price is the price divided by the share left after the discount: 12.00 at 80 percent
    // is 12.00 / 0.2 = 60.00. In the rows ending in 99 the result keeps that ending, so 1.99 at 50
    // percent gives 3.99 and not 3.98. The currency text, its side and the decimal comma stay as
    // they were.
    struct Case
    {
        std::u16string price;
        int32_t discount;
        std::u16string old;
    };
    const Case cases[] = {
        {u"$1.99", 50, u"$3.99"},
        {u"1,99 \u20ac", 50, u"3,99 \u20ac"},
        {u"$12.00", 80, u"$60.00"},
        {u"2.41 USD", 80, u"12.05 USD"},
        // Rounded to the cent in both steps (single-precision truncation gave 9.97).
        {u"4.99", 50, u"9.99"},
        // No price to rewrite, or none left before the discount.
        {u"Free", 50, u""},
        {u"$1.99", 100, u""},
        {u"$1.99", 150, u""},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(OldPriceText(c.price, c.discount), c.old)
            << std::string(c.price.begin(), c.price.end()) << " at " << c.discount;
    }
}

TEST_F(SpecialOffersTest, OffersFileGivesTheOffersInFileOrder)
{
    // The added <Other> block must not become an offer, so the size stays 2.
    LoadOffers(Fixture("offers_two.desc") + "<Other>\n{\n   Name=x\n}\n");
    ASSERT_EQ(SpecialOffers::Instance().size(), 2u);
    EXPECT_EQ(At(0).Name, "offer_a");
    // Offer times are held in seconds.
    EXPECT_EQ(At(0).OfferTime, 24 * 3600);
    EXPECT_EQ(At(0).Level, (LevelId{3, 0}));
    EXPECT_EQ(At(0).TotalCount, 99);
    EXPECT_EQ(At(1).Level, (LevelId{4, 1}));
    EXPECT_EQ(At(1).ProductIds, (std::vector<std::string>{"product.b", "product.b2"}));
    EXPECT_EQ(SpecialOffers::IndexOf("offer_b"), 1);
    EXPECT_EQ(SpecialOffers::IndexOf(""), SpecialOffers::None);
}

TEST_F(SpecialOffersTest, ShippedOffersStartAtSessionsAndAfterFailures)
{
    // This reads the game's real content from the source tree, so editing that file can make this
    // test fail.
    LoadOffers(ProfileTesting::ReadFile(std::string(QS_SOURCE_DIR) + "/content/offers.desc"));
    int session = 0;
    int fail = 0;
    for (const Offer& offer : SpecialOffers::Instance())
    {
        // Each comparison adds 0 or 1. A failure offer counts only if it also asks for at least
        // one failure.
        session += offer.StartType == 1;
        fail += offer.StartType == 2 && offer.TotalFailsNum > 0;
        EXPECT_FALSE(offer.ProductIds.empty()) << offer.Name;
        EXPECT_GT(offer.OfferTime, 0) << offer.Name;
    }
    // Lower bounds, so further offers can be added to the content without touching the test.
    EXPECT_GE(session, 2);
    EXPECT_GE(fail, 1);
}

TEST_F(SpecialOffersTest, AvailabilityNeedsAnOpenLaterLevelFailsAndNoActiveBlocker)
{
    LoadOffers(Fixture("offers_two.desc"));
    // Refers to the same element that At(1) changes below, so each change is visible through it.
    const Offer& b = At(1);
    EXPECT_FALSE(b.IsAvailableAt(LevelId{10, 0}));
    // Three failures are what this offer needs. Its own level is 4/1 and the open level must lie
    // beyond it: 4/2 will do, 4/1 itself will not, and neither will a default level.
    At(1).CurrentFailsNum = 3;
    EXPECT_TRUE(b.IsAvailableAt(LevelId{10, 0}));
    EXPECT_TRUE(b.IsAvailableAt(LevelId{4, 2}));
    EXPECT_FALSE(b.IsAvailableAt(LevelId{4, 1}));
    EXPECT_FALSE(b.IsAvailableAt(LevelId{}));

    // A blocker still open (state 0), named by product id, keeps it away.
    At(1).InactiveOffers = {"product.a"};
    EXPECT_FALSE(b.IsAvailableAt(LevelId{10, 0}));
    // Any state but 0 in the blocker would not be proven here; state 1 is enough to lift the
    // block.
    At(0).State = 1;
    EXPECT_TRUE(b.IsAvailableAt(LevelId{10, 0}));
    // Now the offer's own state rules it out, although level, failures and blocker are all in
    // order.
    At(1).State = 2;
    EXPECT_FALSE(b.IsAvailableAt(LevelId{10, 0}));
}

TEST_F(SpecialOffersTest, ChoosingTakesTheFirstOfItsStartType)
{
    LoadOffers("<Offer>\n{\n   Name=offersp\n   StartType=1\n}\n"
               "<Offer>\n{\n   Name=plain\n   StartType=1\n}\n"
               "<Offer>\n{\n   Name=fail\n   StartType=2\n}\n");
    const LevelId open{1, 0};
    // The third argument decides about the first entry: with 0 or 1 "offersp" is passed over and
    // index 1 is taken, with 2 it is chosen itself.
    EXPECT_EQ(SpecialOffers::ChooseOffer(1, open, 0), 1);
    EXPECT_EQ(SpecialOffers::ChooseOffer(1, open, 1), 1);
    EXPECT_EQ(SpecialOffers::ChooseOffer(1, open, 2), 0);
    EXPECT_EQ(SpecialOffers::ChooseOffer(2, open, 0), 2);
    EXPECT_EQ(SpecialOffers::ChooseOffer(2, LevelId{}, 0), SpecialOffers::None);
}

TEST_F(SpecialOffersTest, FailuresCountUntilALevelIsPassed)
{
    LoadOffers(Fixture("offers_two.desc"));
    SpecialOffers::OnLevelFailed();
    SpecialOffers::OnLevelFailed();
    EXPECT_EQ(At(1).CurrentFailsNum, 2);
    // A failure is written to the settings at once, so the count survives a restart.
    EXPECT_TRUE(SettingsSaved());
    SpecialOffers::OnLevelPassed();
    EXPECT_EQ(At(0).CurrentFailsNum, 0);
    EXPECT_EQ(At(1).CurrentFailsNum, 0);
    // No level is open without level packs, so nothing starts.
    SpecialOffers::StartSessionOffer();
    // Three failures would be enough for offer_b, so only the lack of an open level keeps it from
    // starting.
    for (int i = 0; i < 3; ++i)
    {
        SpecialOffers::OnLevelFailed();
    }
    EXPECT_EQ(SpecialOffers::CurrentOffer, SpecialOffers::None);
}

TEST_F(SpecialOffersTest, CurrentOfferExpiresThenRests)
{
    LoadOffers(Fixture("offers_two.desc"));
    // Made current by hand, because without open levels no offer would start.
    SpecialOffers::CurrentOffer = 1;
    SpecialOffers::CurrentOfferStartTime = kNow;
    // Only the second of offer_b's two product ids is in the store, so the match has to look
    // beyond the first.
    SpecialOffers::StoreOffers = {{"product.x", u"X", u"$9.99", 0},
                                  {"product.b2", u"Bundle", u"$2.99", 3}};

    // This update copies the store's data into the current offer; the price texts below come from
    // it.
    SpecialOffers::Update();
    EXPECT_EQ(SpecialOffers::GetCurrentName(), "offer_b");
    EXPECT_EQ(SpecialOffers::GetCurrentPriceText(), u"$2.99");
    EXPECT_EQ(SpecialOffers::GetCurrentOldPriceText(), u"$4.99");
    EXPECT_EQ(At(1).StoreProductId, "product.b2");
    // offer_a has no product in the store yet.
    EXPECT_TRUE(SpecialOffers::StoreDataMissing);
    // Picking up store data alone does not write the settings.
    EXPECT_FALSE(SettingsSaved());

    // Two hours of offer time, then one hour of rest; nothing else starts meanwhile.
    Engine::TestClock::AdvanceMs(2 * 3600 * 1000 - 1000);
    // One second short of the 7200 seconds, so the offer still runs; the next second ends it
    // exactly on the limit.
    SpecialOffers::Update();
    EXPECT_EQ(SpecialOffers::CurrentOffer, 1);
    Engine::TestClock::AdvanceMs(1000);
    SpecialOffers::Update();
    EXPECT_EQ(SpecialOffers::CurrentOffer, SpecialOffers::None);
    EXPECT_EQ(SpecialOffers::CooldownOffer, 1);
    EXPECT_EQ(SpecialOffers::CooldownStartTime, kNow + 7200);
    EXPECT_EQ(SpecialOffers::GetCurrentName(), "");
    EXPECT_EQ(SpecialOffers::GetCurrentOldPriceText(), u"");
    // The expiry is saved at once, and by name, so the index may change between runs.
    EXPECT_NE(SavedText().find("CooldownOffer=offer_b"), std::string::npos);

    Engine::TestClock::AdvanceMs(3600 * 1000);
    SpecialOffers::Update();
    EXPECT_EQ(SpecialOffers::CooldownOffer, SpecialOffers::None);
    EXPECT_EQ(SpecialOffers::CooldownStartTime, 0);
}

TEST_F(SpecialOffersTest, SavedStateNamesOnlyKnownOffers)
{
    LoadOffers(Fixture("offers_two.desc"));
    // The unknown "gone" block stands first on purpose of order: matched by position, its state 4
    // would land on offer_a.
    const Engine::DescNode block("CurrentOffer=gone\nCurrentOfferStartTime=5\n"
                                 "CooldownOffer=offer_a\nCooldownStartTime=7\n"
                                 "<Offer>\n{\n   Name=gone\n   State=4\n}\n"
                                 "<Offer>\n{\n   Name=offer_b\n   CurrentCount=2\n}\n");
    SpecialOffers::ReadState(block);
    EXPECT_EQ(SpecialOffers::CurrentOffer, SpecialOffers::None);
    EXPECT_EQ(SpecialOffers::CooldownOffer, 0);
    EXPECT_EQ(SpecialOffers::CooldownStartTime, 7);
    EXPECT_EQ(At(0).State, 0);
    EXPECT_EQ(At(1).CurrentCount, 2);
}

TEST_F(SpecialOffersTest, WithoutOffersEverythingIsEmpty)
{
    // No offers file was put in place, so the list stays empty and the calls below have to do
    // nothing.
    SpecialOffers::Load("offers.desc");
    SpecialOffers::Update();
    SpecialOffers::StartSessionOffer();
    SpecialOffers::BuyCurrent(LevelId{3, 0});
    EXPECT_EQ(SpecialOffers::GetCurrentName(), "");
    EXPECT_EQ(SpecialOffers::GetCurrentPriceText(), u"");
    EXPECT_FALSE(SettingsSaved());
}

TEST_F(SpecialOffersTest, BuyingFillsThePurchaseContext)
{
    LoadOffers(Fixture("offers_two.desc"));
    // BuyCurrent takes its offer from here; its argument is only the level stored with the
    // purchase.
    SpecialOffers::CurrentOffer = 0;
    SpecialOffers::BuyCurrent(LevelId{8, 0});
    EXPECT_EQ(ThePurchaseContext.Level, (LevelId{8, 0}));
    EXPECT_EQ(ThePurchaseContext.Source, 1);
    EXPECT_EQ(ThePurchaseContext.PurchaseNumber, 1);
}

TEST_F(SpecialOffersTest, InAppPricesCollectTheNonEmptyEntries)
{
    LoadOffers(Fixture("offers_two.desc"));
    GameplaySettings::InAppValue = {100, 250, 600};
    // Takes its sizes from the three values above and the two loaded offers, so both must be set
    // before this call.
    InAppPrices::Resize();
    EXPECT_EQ(InAppPrices::Products.size(), 3u);
    EXPECT_EQ(InAppPrices::Offers.size(), 2u);
    InAppPrices::Products[1] = "gems250";
    InAppPrices::Offers[0] = "product.a";
    // The old entry has to vanish: the output is replaced, not extended, with the products ahead
    // of the offers.
    std::vector<std::string> out = {"stale"};
    InAppPrices::CollectNonEmpty(out);
    EXPECT_EQ(out, (std::vector<std::string>{"gems250", "product.a"}));
    // Both lists are static, so they are emptied by hand.
    InAppPrices::Products.clear();
    InAppPrices::Offers.clear();
}

} // namespace

namespace
{
// With the level packs loaded and levels open: the session offer starts, runs its time, rests,
// and only then may the failure offer start, once its failures are counted.
TEST_F(SpecialOffersTest, WithOpenLevelsOffersStartRestAndFollowTheFailures)
{
    PutScrambledData("levelpacks.desc", Engine::Testing::ReadFixture("map/levelpacks.desc"));
    LevelPacks::Load("levelpacks.desc");
    LevelPacks::ReadProgress(Engine::DescNode(std::string()));
    // Each of the first five levels gets a star and is then passed, which moves the open level
    // beyond both offers' levels. The pack lookup is not checked, so the fixture must contain
    // these levels.
    for (int32_t number = 1; number <= 5; ++number)
    {
        const LevelId level{number, 0};
        LevelPacks::FindByLevelId(number)->SetStars(level, 1);
        LevelId opened;
        LevelPacks::AdvanceAfterPass(level, opened);
    }
    LoadOffers(Fixture("offers_two.desc"));

    SpecialOffers::StartSessionOffer();
    EXPECT_EQ(SpecialOffers::CurrentOffer, 0) << "offer_a: level 3 lies behind the open level";
    EXPECT_EQ(SpecialOffers::CurrentOfferStartTime, kNow);
    // These failures are counted while offer_a runs; they make offer_b ready but cannot start it
    // yet.
    for (int i = 0; i < 3; ++i)
    {
        SpecialOffers::OnLevelFailed();
    }
    EXPECT_EQ(SpecialOffers::CurrentOffer, 0) << "one offer at a time";

    // Exactly the 24 hours of offer_a, after which its rest begins.
    Engine::TestClock::AdvanceMs(24LL * 3600 * 1000);
    SpecialOffers::Update();
    EXPECT_EQ(SpecialOffers::CurrentOffer, SpecialOffers::None);
    EXPECT_EQ(SpecialOffers::CooldownOffer, 0);
    SpecialOffers::OnLevelFailed();
    EXPECT_EQ(SpecialOffers::CurrentOffer, SpecialOffers::None) << "nothing starts while resting";

    Engine::TestClock::AdvanceMs(48LL * 3600 * 1000);
    SpecialOffers::Update();
    EXPECT_EQ(SpecialOffers::CooldownOffer, SpecialOffers::None);
    // After the 48 hours of rest another failure gives the waiting offer its chance to start.
    SpecialOffers::OnLevelFailed();
    EXPECT_EQ(SpecialOffers::CurrentOffer, 1) << "offer_b after its three failures";
    // The packs are global, and another test here relies on no level being open.
    LevelPacks::Clear();
}
} // namespace
