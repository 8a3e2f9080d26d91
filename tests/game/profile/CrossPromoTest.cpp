/*
 * Drives the static CrossPromo code from description text to reported picks. A case fills Items,
 * either by loading a scrambled description or by hand, sets ItemOnScreenNum and calls PickItems,
 * which leaves its weighted random choice in Picked. OpenItem then works on an index into Picked,
 * and the listener records what was shown or opened. All of this state is static, so the cases
 * count on starting with no items and with Enabled off.
 */
#include "game/profile/SocialTestSupport.h"
#include "game/profile/StatsTestSupport.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
using SocialTesting::SocialTest;

class SocialCrossPromo : public SocialTest
{
protected:
    static void AddItem(int32_t appId, int32_t chance)
    {
        auto item = std::make_unique<CrossPromoItem>();
        item->AppId = appId;
        item->Chance = chance;
        item->URL = "apps.example.com/" + std::to_string(appId);
        // Items owns the object, while Picked holds plain pointers to such objects, so a pick is
        // good only as long as its item stays in Items.
        CrossPromo::Items.push_back(std::move(item));
    }

    // Copies the ids in pick order, which lets the cases compare the order as well as the choice.
    static std::vector<int32_t> PickedIds()
    {
        std::vector<int32_t> ids;
        for (const CrossPromoItem* item : CrossPromo::Picked)
        {
            ids.push_back(item->AppId);
        }
        return ids;
    }
};

TEST_F(SocialCrossPromo, ReadsTheShippedDescription)
{
    PutScrambledData("crosspromo.desc", StatsTesting::ReadSource("content/crosspromo.desc"));
    CrossPromo::LoadDesc("crosspromo.desc");

    // These values come from the content file itself, so a change to that file has to be followed
    // here.
    EXPECT_EQ(CrossPromo::ItemOnScreenNum, 2);
    EXPECT_EQ(CrossPromo::Store, "desktop");
    ASSERT_GE(CrossPromo::Items.size(), 3u);
    for (const auto& item : CrossPromo::Items)
    {
        EXPECT_NE(item->AppId, 0);
        EXPECT_FALSE(item->Icon.empty());
        EXPECT_FALSE(item->IconHL.empty());
        EXPECT_EQ(item->URL.find("//"), std::string::npos);
    }
}

TEST_F(SocialCrossPromo, ReadsOnlyItemBlocksAndLeavesMissingKeysEmpty)
{
    // The middle block is named Items, not Item, so AppId 8 is skipped and two items remain: one
    // without a Chance and one without an AppId.
    PutScrambledData("promo.desc", "ItemOnScreenNum=3\n<Item>\n{\n   AppId=7\n}\n"
                                   "<Items>\n{\n   AppId=8\n}\n<Item>\n{\n   Chance=4\n"
                                   "   URL=a.example.com\n}\n");
    CrossPromo::LoadDesc("promo.desc");
    ASSERT_EQ(CrossPromo::Items.size(), 2u);
    EXPECT_EQ(CrossPromo::Items[0]->AppId, 7);
    EXPECT_EQ(CrossPromo::Items[0]->Chance, 0);
    EXPECT_EQ(CrossPromo::Items[1]->AppId, 0);
    EXPECT_EQ(CrossPromo::Items[1]->Chance, 4);
    EXPECT_EQ(CrossPromo::ItemLink(*CrossPromo::Items[1]), u"http://a.example.com");
}

TEST_F(SocialCrossPromo, MissingDescriptionGivesNoItems)
{
    CrossPromo::LoadDesc("crosspromo.desc");
    // Three items are asked for, so the empty pick below comes from the empty list and not from a
    // count of 0.
    CrossPromo::ItemOnScreenNum = 3;
    CrossPromo::PickItems();
    EXPECT_TRUE(CrossPromo::Items.empty());
    EXPECT_TRUE(CrossPromo::Picked.empty());
}

TEST_F(SocialCrossPromo, PicksDistinctItemsAndNeverAZeroWeightOne)
{
    AddItem(1, 1);
    AddItem(2, 0);
    AddItem(3, 1);
    AddItem(4, 2);
    // Each pair is the number asked for and the number expected. Three of the four items have a
    // weight above 0, so asking for 5 gives 3, and a negative number gives none.
    const std::pair<int32_t, size_t> cases[] = {{0, 0}, {2, 2}, {3, 3}, {5, 3}, {-1, 0}};
    for (const auto& [onScreen, expected] : cases)
    {
        CrossPromo::ItemOnScreenNum = onScreen;
        for (uint32_t seed = 1; seed <= 50; ++seed)
        {
            SCOPED_TRACE(std::to_string(onScreen) + " seed " + std::to_string(seed));
            Engine::GameSrand(seed);
            CrossPromo::PickItems();
            const std::vector<int32_t> ids = PickedIds();
            EXPECT_EQ(ids.size(), expected);
            // A set drops duplicates, so equal sizes mean that no item was picked twice.
            EXPECT_EQ(std::set<int32_t>(ids.begin(), ids.end()).size(), ids.size());
            EXPECT_EQ(std::count(ids.begin(), ids.end(), 2), 0);
        }
    }
}

TEST_F(SocialCrossPromo, HeavierItemsComeFirstMoreOften)
{
    AddItem(1, 1);
    AddItem(2, 3);
    CrossPromo::ItemOnScreenNum = 1;
    int heavyFirst = 0;
    for (uint32_t seed = 1; seed <= 400; ++seed)
    {
        Engine::GameSrand(seed);
        CrossPromo::PickItems();
        // Item 2 holds 3 of the 4 weight units, so about 300 of the 400 picks should start with
        // it. The bounds below leave 50 on either side.
        heavyFirst += PickedIds() == std::vector<int32_t>{2} ? 1 : 0;
    }
    EXPECT_GT(heavyFirst, 250);
    EXPECT_LT(heavyFirst, 350);
}

TEST_F(SocialCrossPromo, PicksAreReportedOnlyWhileEnabled)
{
    AddItem(1, 1);
    AddItem(2, 1);
    CrossPromo::ItemOnScreenNum = 2;
    CrossPromo::PickItems();
    EXPECT_TRUE(listener.calls.empty());

    CrossPromo::Enabled = true;
    CrossPromo::PickItems();
    // The generator is not seeded here, so the expected order is taken from the picks themselves.
    const std::vector<int32_t> ids = PickedIds();
    EXPECT_EQ(listener.calls,
              (std::vector<std::string>{"CrossPromoShown " + std::to_string(ids[0]),
                                        "CrossPromoShown " + std::to_string(ids[1])}));
}

TEST_F(SocialCrossPromo, OpeningReportsThePickedItemAndIgnoresOtherIndices)
{
    AddItem(9, 1);
    CrossPromo::ItemOnScreenNum = 1;
    CrossPromo::PickItems();
    // With one pick only index 0 exists; index 1 must leave no call in the listener.
    CrossPromo::OpenItem(1);
    CrossPromo::OpenItem(0);
    EXPECT_EQ(listener.calls, std::vector<std::string>{"CrossPromoOpened 9"});
}

TEST_F(SocialCrossPromo, ConfigAddressTakesTheDataFileValuesAsTheyAreAndNeedsItsHost)
{
    CrossPromo::Store = "desktop";
    CrossPromo::GameId = "quill_1";
    EXPECT_EQ(CrossPromo::ConfigAddress(), "") << "the host is an empty setting";

    TheOnlineConfig().ConfigHost = "config.example.org";
    EXPECT_EQ(CrossPromo::ConfigAddress(),
              "http://config.example.org/inkwright/stats.php?cmd=get_config"
              "&store=desktop&game_id=quill_1&udid=temp&platform=Windows&version=1.1");
}
} // namespace
