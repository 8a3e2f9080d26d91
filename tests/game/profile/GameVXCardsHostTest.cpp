/*
 * Checks what the cards of GameVXCardsHost give the player and which text they show. A card
 * arrives by an activation call, through parsed offers JSON or by a direct GrantCard; the tests
 * then read the money, the listener's calls and the message boxes. The shown text also depends on
 * the current level and the unlock settings, so the fixture sets these before each test.
 */
#include "game/profile/SocialTestSupport.h"

#include "game/profile/GameVXCardsHost.h"

#include <gtest/gtest.h>

namespace
{
using SocialTesting::SocialTest;

class SocialCards : public SocialTest
{
protected:
    void SetUp() override
    {
        SocialTest::SetUp();
        Engine::StringTable::Set("vxcards_message_header", u"Card");
        Engine::StringTable::Set("vxcards_38925_desc", u"%i diamonds");
        Engine::StringTable::Set("vxcards_70554_desc", u"%i diamonds and %i lives");
        Engine::StringTable::Set("vxcards_80295_desc", u"%i lives, %i");
        Engine::StringTable::Set("vxcards_80295_desc_locked", u"locked %i");
        Engine::StringTable::Set("vxcards_37627_desc", u"shop %i");
        GameplaySettings::DiamondsUnlockedLevel = 0;
        // Level 3 is what the expected listener calls show as (3,0). With the diamond level at 0
        // the normal texts are used, not the locked ones.
        CurrentLevelId = LevelId{3, 0};
        // The order matters: a later test reads Offers[0] as 37627 and Offers[1] as 38925.
        for (int32_t id : {37627, 38925, 70554, 72232, 80295})
        {
            host.Offers.push_back(Engine::VXCardsOffer{.offer_id = id});
        }
    }

    std::u16string LastText() const { return boxes.empty() ? u"" : boxes.back().second; }

    GameVXCardsHost host;
};

TEST_F(SocialCards, DiamondCardActivatedTwiceGrantsTwiceWithTwoBoxes)
{
    host.OnOfferActivated("38925");
    host.OnOfferActivated("38925");
    // Each activation gives 10 diamonds and its own message box, so two give 20.
    EXPECT_EQ(Settings::Money[0], 20);
    EXPECT_EQ(TheStatistics().MoneyEarned[0], 20);
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"ResourceGained 0 10 7 (3,0)",
                                                        "ResourceGained 0 10 7 (3,0)"}));
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], std::make_pair(std::u16string(u"Card"), std::u16string(u"10 diamonds")));
    EXPECT_TRUE(SettingsSaved());
}

TEST_F(SocialCards, InstallCardGrantsOnceWhateverTheActivations)
{
    const int32_t lives = Settings::Money[2];
    // The three activations still make one grant of 50 diamonds and 5 lives, unlike the diamond
    // card, which pays for each one.
    host.ParseOffers(R"({"offers":[{"offer_id":70554,"activations":[1,2,3]}]})");
    EXPECT_EQ(Settings::Money[0], 50);
    EXPECT_EQ(Settings::Money[2], lives + 5);
    EXPECT_EQ(TheStatistics().MoneyEarned[2], 5);
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"ResourceGained 0 50 8 (3,0)",
                                                        "ResourceGained 2 5 7 (3,0)"}));
    EXPECT_EQ(LastText(), u"50 diamonds and 5 lives");
}

TEST_F(SocialCards, ParsedOffersAreNamedFromTheStringTable)
{
    Engine::StringTable::Set("vxcards_38925", u"Diamond card");
    host.ParseOffers(R"({"offers":[{"offer_id":38925}]})");
    EXPECT_EQ(host.Offers[1].name, u"Diamond card");
    // No name is set for this card, so the string key itself stands in as its name.
    EXPECT_EQ(host.Offers[0].name, u"vxcards_37627");
    EXPECT_TRUE(boxes.empty()) << "no activations, no grant";
}

TEST_F(SocialCards, PlaceholdersFollowTheMessageNumbers)
{
    host.GrantCard(80295, 3);
    // The card gives two lives per activation, so 3 make 6. Its message has just one number, so
    // the second placeholder stays as written.
    EXPECT_EQ(LastText(), u"6 lives, %i");
    host.GrantCard(37627, 1);
    EXPECT_EQ(LastText(), u"shop %i");
    EXPECT_TRUE(host.ShopCardGranted);
    host.GrantCard(80295, 0);
    // A count of zero fills no placeholder, yet the gain is still reported with amount 0.
    EXPECT_EQ(LastText(), u"%i lives, %i");
    EXPECT_EQ(listener.calls.back(), "ResourceGained 2 0 7 (3,0)");
}

TEST_F(SocialCards, BelowTheDiamondLevelTheLockedTextsAreShown)
{
    GameplaySettings::DiamondsUnlockedLevel = 6;
    // Level 5 is below the limit of 6 and shows the locked text; level 6 itself already counts as
    // unlocked.
    CurrentLevelId = LevelId{5, 0};
    host.GrantCard(80295, 1);
    EXPECT_EQ(LastText(), u"locked 2");
    CurrentLevelId = LevelId{6, 0};
    host.GrantCard(80295, 1);
    EXPECT_EQ(LastText(), u"2 lives, %i");
}

TEST_F(SocialCards, UnknownCardsGrantNothingButStillSave)
{
    host.GrantCard(12345, 1);
    host.OnOfferActivated("not a number");
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(listener.calls.empty());
    EXPECT_TRUE(SettingsSaved());
}

TEST_F(SocialCards, SelectingTheGrantedShopCardOpensTheShop)
{
    int opened = 0;
    host.OpenShop = [&opened] { ++opened; };
    host.OnOfferSelected(37627);
    EXPECT_EQ(opened, 0);
    // Selecting the card opens the shop only once it has been granted, which GrantCard marks with
    // this flag.
    host.ShopCardGranted = true;
    host.OnOfferSelected(37627);
    EXPECT_EQ(opened, 1);
}
} // namespace

namespace
{
TEST_F(SocialCards, BoosterCardShowsTheLockedTextWhenNoBoosterCouldBeGiven)
{
    Engine::StringTable::Set("vxcards_72232_desc", u"booster");
    Engine::StringTable::Set("vxcards_72232_desc_locked", u"no booster yet");
    // A limit of 1000 puts every booster out of reach at level 3, so nothing is given and the
    // locked text appears. With limits of 0 a booster is given; only the start of the call is
    // compared, which leaves open which booster it was.
    GameplaySettings::BoosterUnlockLevel.assign(BoosterHost::BoosterCount, 1000);
    host.GrantCard(72232, 1);
    EXPECT_EQ(LastText(), u"no booster yet");
    EXPECT_TRUE(listener.calls.empty());

    GameplaySettings::BoosterUnlockLevel.assign(BoosterHost::BoosterCount, 0);
    host.GrantCard(72232, 1);
    EXPECT_EQ(LastText(), u"booster");
    ASSERT_EQ(listener.calls.size(), 1u);
    EXPECT_TRUE(listener.calls[0].starts_with("BoosterGained ")) << listener.calls[0];
}
} // namespace
