// The shop over a stand-in map: its rows follow the store's product list (at most five, never
// two for one product, buttons made also after the controls were first made), the refresh button
// shows only while the list is empty, the discounts against the first pack, a buy that meets no
// network, and the shop card's hook.

#include "game/dialogs/StoreDialogTestSupport.h"

#include "game/map/MapScene.h"
#include "game/profile/GameVXCardsHost.h"
#include "game/values/GameplaySettings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace
{

using StoreDialogTesting::StoreDialogTest;

class AddMoneySceneTest : public StoreDialogTest
{
protected:
    std::vector<std::string> RowIds() const
    {
        std::vector<std::string> ids;
        for (const ShopRow& row : TheAddMoneyScene().Rows)
        {
            ids.push_back(row.ProductId);
        }
        return ids;
    }
    static bool EveryRowHasItsButton()
    {
        for (const ShopRow& row : TheAddMoneyScene().Rows)
        {
            if (row.BuyButton == nullptr || !row.BuyButton->Visible)
            {
                return false;
            }
        }
        return true;
    }
};

TEST_F(AddMoneySceneTest, RowsFollowTheStoreListAndTheRefreshButtonOnlyAnEmptyOne)
{
    const struct
    {
        std::vector<std::string> products;
        std::vector<std::string> rows;
    } cases[] = {
        {{}, {}},
        {{"p3", "p1", "p2"}, {"p1", "p2", "p3"}},
        // The five smallest ids.
        {{"p7", "p6", "p5", "p4", "p3", "p2", "p1"}, {"p1", "p2", "p3", "p4", "p5"}},
        // One product filed twice is one row.
        {{"p1", "p1", "p2"}, {"p1", "p2"}},
    };
    for (const auto& c : cases)
    {
        Engine::Store::Products.clear();
        FileProducts(c.products);
        AddMoneyScene& shop = OpenOverMap(TheAddMoneyScene());
        Frame();
        Frame();
        EXPECT_EQ(RowIds(), c.rows);
        EXPECT_TRUE(EveryRowHasItsButton());
        ASSERT_NE(shop.RefreshButton, nullptr);
        EXPECT_EQ(shop.RefreshButton->Visible, c.products.empty());
        EXPECT_TRUE(shop.OnBack());
        EXPECT_EQ(Settle(), &map);
        // Gone with the shop: the next opening lists the products again.
        EXPECT_TRUE(shop.Rows.empty());
        EXPECT_EQ(shop.RefreshButton, nullptr);
    }
}

TEST_F(AddMoneySceneTest, ProductsArrivingWhileOpenGetRowsAndButtonsOnTheNextFrame)
{
    AddMoneyScene& shop = OpenOverMap(TheAddMoneyScene());
    Frame();
    ASSERT_TRUE(shop.ControlsCreated);
    EXPECT_TRUE(shop.Rows.empty());
    EXPECT_TRUE(shop.RefreshButton->Visible);

    FileProducts({"p2", "p1"});
    Frame();
    EXPECT_EQ(RowIds(), (std::vector<std::string>{"p1", "p2"}));
    EXPECT_TRUE(EveryRowHasItsButton());
    EXPECT_FALSE(shop.RefreshButton->Visible);

    // A row keeps the title and price its product had when the row was made.
    Engine::Store::Products[0].price = u"$9";
    FileProducts({"p3"});
    Frame();
    EXPECT_EQ(RowIds(), (std::vector<std::string>{"p1", "p2", "p3"}));
    EXPECT_EQ(shop.Rows[0].Price, u"$p1");
    EXPECT_TRUE(EveryRowHasItsButton());
}

// A missing price counted as 0 showed a 100 % discount on a pack that costs money. The shop shows
// no discount badge where the price or diamond list lacks the row's entry or the numbers give
// nothing finite. A missing early-unlock price or offer entry still counts as 0. An offer's old
// price is empty for a discount of 100 % or more or a price without digits
// (SpecialOffersTest.OldPriceTexts).
TEST_F(AddMoneySceneTest, DiscountsAreAgainstThePriceOfADiamondInTheFirstPack)
{
    const struct
    {
        std::vector<float> prices;
        std::vector<int32_t> values;
        size_t row;
        std::optional<int> discount;
    } cases[] = {
        {{0.99f, 4.99f}, {100, 600}, 2, 15},
        {{1.0f, 4.0f}, {10, 50}, 2, 20},
        {{1.99f, 4.99f, 9.99f}, {50, 140, 300}, 3, 16},
        // Dearer per diamond than the first pack.
        {{1.0f, 6.0f}, {10, 50}, 2, -20},
        // The first row is the reference.
        {{1.0f, 4.0f}, {10, 50}, 1, std::nullopt},
        // No finite number: nothing to show.
        {{1.0f, 4.0f}, {0, 50}, 2, std::nullopt},
        {{1.0f, 4.0f}, {10, 0}, 2, std::nullopt},
        {{0.0f, 4.0f}, {10, 50}, 2, std::nullopt},
        {{1.0f, 4.0f}, {10}, 2, std::nullopt},
        {{1.0f}, {10, 50}, 2, std::nullopt},
        {{}, {}, 2, std::nullopt},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(AddMoneyScene::Discount(c.prices, c.values, c.row), c.discount)
            << c.prices.size() << " prices, " << c.values.size() << " values, row " << c.row;
    }
}

TEST_F(AddMoneySceneTest, ABuyMeetsNoNetworkAndStartsNoPurchase)
{
    FileProducts({"p1"});
    AddMoneyScene& shop = OpenOverMap(TheAddMoneyScene());
    Frame();
    ASSERT_EQ(shop.Rows.size(), 1u);
    events.calls.clear();
    Click(shop.Rows[0].BuyButton);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].first, Engine::StringTable::Get("nonetwork_title"));
    EXPECT_TRUE(Events("PurchaseStarted").empty());
    // The click was inside the frame: the shop stays.
    Frame();
    EXPECT_EQ(SceneManager::CurrentScene, &shop);
    EXPECT_EQ(SceneManager::PendingScene, nullptr);
}

TEST_F(AddMoneySceneTest, TheShopCardOpensTheShopOverTheMap)
{
    AddMoneyScene::ConnectCardHost();
    ASSERT_TRUE(TheGameVXCardsHost().OpenShop);
    SceneManager::SwitchTo(&map);
    TheGameVXCardsHost().OpenShop();
    EXPECT_EQ(TheAddMoneyScene().Parent, &TheMapScene());
    EXPECT_EQ(SceneManager::PendingScene, &TheAddMoneyScene());
    SceneManager::PendingScene = nullptr;
    TheGameVXCardsHost().OpenShop = nullptr;
}

} // namespace
