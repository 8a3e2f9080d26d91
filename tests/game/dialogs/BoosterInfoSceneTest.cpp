// The booster information over a stand-in map: its options as the gameplay lists give them (one
// or two per booster, the unlock of a locked one), the time texts of booster 1 on a timed level,
// a purchase and a short purse, closing when a running refill ends, and no button of it left
// once it has closed.

#include "game/dialogs/StoreDialogTestSupport.h"

#include "game/board/LevelDesc.h"
#include "game/dialogs/BoosterInfoScene.h"
#include "game/profile/BoosterHost.h"
#include "game/profile/BoosterSlot.h"
#include "game/values/GameplaySettings.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{

using StoreDialogTesting::StoreDialogTest;

// Drives the shared booster information scene through opening, buying and closing, then reads the
// outcome from its option list, the booster slots, the purses and the recorded events. A test
// fills the gameplay lists first and calls Open afterwards, because the options are checked
// against those lists right after opening. The scene, the slots and the level data are globals
// that outlive a test, so both SetUp and TearDown bring the slots to a known state. The constant
// is the unlock level a case gives to all 13 boosters when it wants them locked.
constexpr int32_t kLocked = 1000;

class BoosterInfoSceneTest : public StoreDialogTest
{
protected:
    void SetUp() override
    {
        // The base goes first here and last in TearDown, so the booster state is set and cleared
        // while the base fixture is in place.
        StoreDialogTest::SetUp();
        Use(TheBoosterInfoScene());
        // Every booster open unless a test locks it.
        GameplaySettings::BoosterUnlockLevel.assign(13, 0);
        // Thirteen entries cover booster types 0 to 12. The refill test starts its timer 10 before
        // the set clock, which leaves 50 of these 60 to run.
        GameplaySettings::BoosterRefillTime.assign(13, 60);
        for (BoosterSlot& slot : BoosterHost::Slots())
        {
            slot.BoughtUnlock = false;
            slot.Count = 0;
            slot.RefillTimer.Time = 0;
        }
    }

    void TearDown() override
    {
        for (BoosterSlot& slot : BoosterHost::Slots())
        {
            slot.BoughtUnlock = false;
            slot.Count = 0;
            slot.RefillTimer.Time = 0;
        }
        // The scene object is shared between tests, so its booster and options are dropped here;
        // -1 is outside the booster range and gives empty texts.
        TheBoosterInfoScene().BoosterType = -1;
        TheBoosterInfoScene().Options.clear();
        TheLevelDesc = LevelDesc();
        StoreDialogTest::TearDown();
    }

    // As an opener would: the booster, the parent, the switch.
    BoosterInfoScene& Open(int type)
    {
        // The type has to be in place before the dialog opens, since opening is what fills the
        // options for it.
        TheBoosterInfoScene().BoosterType = type;
        BoosterInfoScene& info = OpenOverMap(TheBoosterInfoScene());
        Frame();
        // Opening may leave a save or events behind. Both are forgotten, so later checks see only
        // what the test itself caused.
        ForgetSettingsFile();
        events.calls.clear();
        return info;
    }

    // Reduces each option to its price and number, in list order, so a whole offer can be compared
    // with one expected vector; the button is checked apart.
    static std::vector<std::pair<int, int>> Offered(const BoosterInfoScene& info)
    {
        std::vector<std::pair<int, int>> options;
        for (const BoosterOption& option : info.Options)
        {
            options.emplace_back(option.Price, option.Number);
        }
        return options;
    }
};

TEST_F(BoosterInfoSceneTest, OptionsComeFromTheGameplayListsAndALockedBoosterSellsNothing)
{
    const struct
    {
        int type;
        int offers;
        std::vector<int32_t> early;
        bool locked;
        std::vector<std::pair<int, int>> options;
        bool buttons;
    } cases[] = {
        {4, 1, {}, false, {{104, 4}}, true},
        // Two offers each: booster 4 takes entries 8 and 9.
        {4, 2, {}, false, {{108, 8}, {109, 9}}, true},
        {0, 2, {}, false, {{100, 0}, {101, 1}}, true},
        {6, 1, {20, 25, 30, 30, 40, 40, 50}, true, {{50, 1}}, false},
        // A missing early-unlock entry costs nothing rather than reading past the list.
        {9, 1, {20, 25}, true, {{0, 1}}, false},
    };
    for (const auto& c : cases)
    {
        GameplaySettings::BoosterOfferNumber = c.offers;
        // The lists are extended with push_back below, so entries of the previous case have to go
        // first or the indexes would be wrong.
        GameplaySettings::BoosterPrice.clear();
        GameplaySettings::BoosterNumberToBuy.clear();
        for (int entry = 0; entry < 13 * c.offers; ++entry)
        {
            // Each entry carries its own index: price 100 + entry, number entry. With two offers,
            // booster 4 starts at 4 * 2 = 8 and must show 108 for 8 and 109 for 9, so a wrong
            // index is visible in the values.
            GameplaySettings::BoosterPrice.push_back(100 + entry);
            GameplaySettings::BoosterNumberToBuy.push_back(entry);
        }
        // A locked booster takes its single option from this list instead: type 6 reads entry 6, a
        // price of 50, with the number 1.
        GameplaySettings::BoosterEarlyUnlockPrice = c.early;
        GameplaySettings::BoosterUnlockLevel.assign(13, c.locked ? kLocked : 0);
        BoosterInfoScene& info = Open(c.type);
        EXPECT_EQ(Offered(info), c.options) << c.type;
        for (const BoosterOption& option : info.Options)
        {
            // The unlock option of a locked booster is listed with its price but gets no buy
            // button.
            EXPECT_EQ(option.BuyButton != nullptr, c.buttons) << c.type;
        }
        EXPECT_TRUE(info.OnBack());
        // Back on the map before the next round, so every case opens the dialog from the same
        // place.
        EXPECT_EQ(Settle(), &map);
    }
}

// The texts are asked for without opening the dialog. Only type 1 with a full time above 0 takes
// the "_time" keys; type 5 keeps its own on a timed level, and 13 and -1, just outside the range 0
// to 12, give empty texts.
TEST_F(BoosterInfoSceneTest, BoosterOneOnATimedLevelTakesTheTimeTexts)
{
    const struct
    {
        int type;
        float fullTime;
        const char* title;
        const char* description;
    } cases[] = {
        {1, 60.0f, "booster_5moves_at_start_name_time", "booster_5moves_at_start_desc_time"},
        {1, 0.0f, "booster_5moves_at_start_name", "booster_5moves_at_start_desc"},
        {5, 60.0f, "ingame_action_swap_chips_name", "ingame_action_swap_chips_desc"},
        {13, 0.0f, "", ""},
        {-1, 0.0f, "", ""},
    };
    for (const auto& c : cases)
    {
        TheLevelDesc.SetFullTime(c.fullTime);
        TheBoosterInfoScene().BoosterType = c.type;
        std::u16string title;
        std::u16string description;
        TheBoosterInfoScene().GetTexts(title, description);
        // A key the table lacks reads as the key itself.
        EXPECT_EQ(title, Engine::StringToWide(c.title)) << c.type;
        EXPECT_EQ(description, Engine::StringToWide(c.description)) << c.type;
    }
}

TEST_F(BoosterInfoSceneTest, APurchaseSpendsGrantsSavesAndGoesBack)
{
    GameplaySettings::BoosterOfferNumber = 1;
    GameplaySettings::BoosterPrice.assign(13, 10);
    GameplaySettings::BoosterNumberToBuy.assign(13, 3);
    // The price of 10 is covered only by both purses together, 6 + 4, so the purchase has to draw
    // on the second one and leaves both at 0.
    Settings::Money[Settings::DiamondsPurse] = 6;
    Settings::Money[Settings::SecondDiamondsPurse] = 4;
    BoosterInfoScene& info = Open(5);
    // An assertion that stops the test, because the next line indexes the first option.
    ASSERT_EQ(info.Options.size(), 1u);
    Click(info.Options[0].BuyButton);
    EXPECT_EQ(BoosterHost::Find(5)->Count, 3);
    EXPECT_EQ(Settings::Money[Settings::DiamondsPurse], 0);
    EXPECT_EQ(Settings::Money[Settings::SecondDiamondsPurse], 0);
    // The event carries the amounts taken from each purse, 6 and 4, and the booster 5 they were
    // spent on.
    EXPECT_EQ(Events("SpendMoney"), (std::vector<std::string>{"SpendMoney 6 4 0 5 (7,0)"}));
    EXPECT_EQ(Events("BoosterGained"), (std::vector<std::string>{"BoosterGained 5 3 14 (7,0)"}));
    EXPECT_TRUE(SettingsSaved());
    EXPECT_EQ(Settle(), &map);
}

TEST_F(BoosterInfoSceneTest, AShortPurseOpensTheShopOverTheDialog)
{
    GameplaySettings::BoosterOfferNumber = 1;
    GameplaySettings::BoosterPrice.assign(13, 10);
    GameplaySettings::BoosterNumberToBuy.assign(13, 3);
    // One below the price of 10, the closest a single purse can come without paying.
    Settings::Money[Settings::DiamondsPurse] = 9;
    BoosterInfoScene& info = Open(5);
    Click(info.Options[0].BuyButton);
    EXPECT_EQ(Settle(), &TheAddMoneyScene());
    // The shop hangs on the dialog rather than on the map, which is why Escape in the shop leads
    // back to the dialog at the end.
    EXPECT_EQ(TheAddMoneyScene().Parent, &info);
    EXPECT_EQ(BoosterHost::Find(5)->Count, 0);
    EXPECT_EQ(Settings::Money[Settings::DiamondsPurse], 9);
    EXPECT_FALSE(SettingsSaved());
    EXPECT_TRUE(TheAddMoneyScene().OnBack());
    EXPECT_EQ(Settle(), &info);
}

TEST_F(BoosterInfoSceneTest, ItClosesOnTheFirstFrameAfterARunningRefillEnds)
{
    // A start time 10 before the clock puts the booster in the middle of its refill; a time of 0
    // means that no refill runs.
    BoosterHost::Find(4)->RefillTimer.Time = ProfileTesting::kNow - 10;
    BoosterInfoScene& info = Open(4);
    Frame();
    EXPECT_EQ(SceneManager::CurrentScene, &info);
    EXPECT_EQ(SceneManager::PendingScene, nullptr);
    // The refill completes.
    BoosterHost::Find(4)->RefillTimer.Time = 0;
    Frame();
    EXPECT_EQ(SceneManager::PendingScene, &map);
    EXPECT_EQ(Settle(), &map);
}

TEST_F(BoosterInfoSceneTest, NoButtonOfTheDialogIsLeftOnceItHasClosed)
{
    GameplaySettings::BoosterOfferNumber = 2;
    // Two offers for each of 13 boosters need 26 entries; booster 2 takes entries 4 and 5.
    GameplaySettings::BoosterPrice.assign(26, 10);
    GameplaySettings::BoosterNumberToBuy.assign(26, 3);
    BoosterInfoScene& info = Open(2);
    EXPECT_EQ(info.Options.size(), 2u);
    EXPECT_TRUE(info.OnBack());
    EXPECT_EQ(Settle(), &map);
    Frame();
    for (const auto& element : GUIButtonManager::Elements())
    {
        // Buttons live in a global list and name their owner scene, so one left behind would still
        // be found there after the dialog has gone.
        EXPECT_NE(element->OwnerScene, &info);
    }
    for (const BoosterOption& option : info.Options)
    {
        // An option still in the list must not keep a pointer to a button that was removed.
        EXPECT_EQ(option.BuyButton, nullptr);
    }
}

} // namespace
