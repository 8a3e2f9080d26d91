// The lives refill over a stand-in map: the header and timer texts, the refill at the edge of
// what the purses cover (and the shop over the dialog when they do not), nothing paid with full
// lives, the shop and the refill taking each other's place, and the "AddLife" video's reports,
// which count only when the dialog asked for the video.

#include "game/dialogs/StoreDialogTestSupport.h"

#include "game/profile/LivesRefillTimer.h"
#include "game/profile/Statistics.h"
#include "game/values/GameplaySettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using StoreDialogTesting::StoreDialogTest;

// The cap of 5 lives, the price of 100 and the refill time of 3600 seconds are fixed here, so the
// purses, lives and timer texts in the tests below can be worked out from them.
class RefillLivesSceneTest : public StoreDialogTest
{
protected:
    void SetUp() override
    {
        StoreDialogTest::SetUp();
        GameplaySettings::LivesMaxValue = 5;
        GameplaySettings::LivesFullRefillPrice = 100;
        GameplaySettings::LivesRefillTime = 3600;
    }

    // Sets the purses before the dialog opens and lets one frame pass. Then it forgets the
    // settings file and the logged calls, so what a test checks afterwards comes from its own
    // actions and not from the opening.
    RefillLivesScene& Open(int32_t lives, int32_t purse0, int32_t purse1)
    {
        Settings::Money[Settings::LivesPurse] = lives;
        Settings::Money[Settings::DiamondsPurse] = purse0;
        Settings::Money[Settings::SecondDiamondsPurse] = purse1;
        RefillLivesScene& refill = OpenOverMap(TheRefillLivesScene());
        Frame();
        ForgetSettingsFile();
        events.calls.clear();
        return refill;
    }
};

TEST_F(RefillLivesSceneTest, HeaderAndTimerTexts)
{
    const struct
    {
        int32_t lives;
        // Seconds between the start of the refill and kNow; a negative value stands for no refill
        // running and is written to the timer as Time 0.
        int64_t refillStartedAgo;
        int32_t refillTime;
        const char16_t* timer;
        const char* header;
    } cases[] = {
        {0, 3600 - 65, 3600, u"01:05", "refill_header_outoflives"},
        {3, 7200 - 3700, 7200, u"01:01:40", "refill_header_refilllives"},
        // No refill running, full lives among them.
        {5, -1, 3600, u"00:00", "refill_header_refilllives"},
        {2, -1, 3600, u"00:00", "refill_header_refilllives"},
    };
    for (const auto& c : cases)
    {
        Settings::Money[Settings::LivesPurse] = c.lives;
        GameplaySettings::LivesRefillTime = c.refillTime;
        LivesRefillTimer& timer = TheLivesRefillTimer();
        timer.Now = ProfileTesting::kNow;
        // With 3535 seconds gone of 3600, 65 remain and the text is 01:05. With 3500 gone of 7200,
        // 3700 remain, and from an hour upwards the text gains an hours part: 01:01:40.
        timer.Time = c.refillStartedAgo < 0 ? 0 : ProfileTesting::kNow - c.refillStartedAgo;
        EXPECT_EQ(RefillLivesScene::TimerText(), c.timer) << c.lives;
        // The out-of-lives header belongs to zero lives alone; with 2, 3 or 5 lives the other one
        // is expected, whether or not a refill is running.
        EXPECT_EQ(RefillLivesScene::HeaderText(), Engine::StringTable::Get(c.header)) << c.lives;
    }
    // The timer is shared, so it is stopped here to leave no running refill behind for the next
    // test.
    TheLivesRefillTimer().Time = 0;
}

TEST_F(RefillLivesSceneTest, ARefillThePursesJustCoverFillsTheLivesAndGoesBack)
{
    // 60 + 40 is exactly the price of 100, so the refill has to draw on both purses and leaves
    // them at zero.
    RefillLivesScene& refill = Open(3, 60, 40);
    Click(refill.RefillButton);
    EXPECT_EQ(Settings::Money[Settings::LivesPurse], 5);
    EXPECT_EQ(Settings::Money[Settings::DiamondsPurse], 0);
    EXPECT_EQ(Settings::Money[Settings::SecondDiamondsPurse], 0);
    // Going from 3 lives to the cap of 5 counts as 2 earned, not 5.
    EXPECT_EQ(TheStatistics().MoneyEarned[Settings::LivesPurse], 2);
    EXPECT_EQ(Events("ResourceGained"), (std::vector<std::string>{"ResourceGained 2 2 7 (7,0)"}));
    // The spend event carries the part taken from each purse, 60 and 40, and not just their sum.
    EXPECT_EQ(Events("SpendMoney"), (std::vector<std::string>{"SpendMoney 60 40 2 0 (7,0)"}));
    EXPECT_TRUE(SettingsSaved());
    EXPECT_EQ(Settle(), &map);
}

TEST_F(RefillLivesSceneTest, OneDiamondShortOpensTheShopOverTheDialogAndChangesNothing)
{
    // 60 + 39 makes 99, one less than the price, so neither purse may be touched.
    RefillLivesScene& refill = Open(3, 60, 39);
    Click(refill.RefillButton);
    EXPECT_EQ(Settle(), &TheAddMoneyScene());
    // The parent is the refill and not the map, which is why going back from the shop leads to the
    // dialog again.
    EXPECT_EQ(TheAddMoneyScene().Parent, &refill);
    EXPECT_EQ(Settings::Money[Settings::LivesPurse], 3);
    EXPECT_EQ(Settings::Money[Settings::DiamondsPurse], 60);
    EXPECT_EQ(Settings::Money[Settings::SecondDiamondsPurse], 39);
    EXPECT_TRUE(events.calls.empty() ||
                (Events("ResourceGained").empty() && Events("SpendMoney").empty()));
    EXPECT_FALSE(SettingsSaved());
    // Back from the shop the dialog is there again, with its button.
    EXPECT_TRUE(TheAddMoneyScene().OnBack());
    EXPECT_EQ(Settle(), &refill);
    Frame();
    EXPECT_NE(refill.RefillButton, nullptr);
}

TEST_F(RefillLivesSceneTest, WithFullLivesTheRefillPaysNothingAndGoesBack)
{
    // Both purses are empty, so a dialog that looked at the price first would end in the shop.
    // Ending on the map shows that full lives are decided before the price.
    RefillLivesScene& refill = Open(5, 0, 0);
    Click(refill.RefillButton);
    EXPECT_EQ(Settings::Money[Settings::LivesPurse], 5);
    EXPECT_TRUE(Events("ResourceGained").empty());
    EXPECT_TRUE(Events("SpendMoney").empty());
    EXPECT_FALSE(SettingsSaved());
    EXPECT_EQ(Settle(), &map);
}

TEST_F(RefillLivesSceneTest, TheShopAndTheRefillTakeEachOthersPlace)
{
    RefillLivesScene& refill = Open(3, 0, 0);
    ASSERT_NE(refill.AddDiamondsButton, nullptr);
    ASSERT_NE(refill.AddLifeButton, nullptr);
    EXPECT_TRUE(refill.HandleResourceButtons(refill.AddDiamondsButton));
    EXPECT_EQ(Settle(), &TheAddMoneyScene());
    // Here the shop hangs on the map and not on the refill: it has replaced the dialog, unlike the
    // shop opened over it when the diamonds fall short.
    EXPECT_EQ(TheAddMoneyScene().Parent, &map);

    AddMoneyScene& shop = TheAddMoneyScene();
    Frame();
    ASSERT_NE(shop.AddDiamondsButton, nullptr);
    // The shop shows no lives part; given one, its add-life button puts the refill in its place.
    shop.WantsLivesBar = true;
    // The flag is needed just while the buttons are created. It is switched off right after, since
    // the shop is a shared object that other tests open too.
    shop.CreateResourceButtons();
    shop.WantsLivesBar = false;
    EXPECT_TRUE(shop.HandleResourceButtons(shop.AddLifeButton));
    EXPECT_EQ(Settle(), &refill);
    // The refill takes over the map as its parent, so back leads there and not to the shop it
    // replaced.
    EXPECT_EQ(refill.Parent, &map);
    EXPECT_TRUE(refill.OnBack());
    EXPECT_EQ(Settle(), &map);
}

// The booster selection and the lives refill act on a video report only while they are current and
// asked for that video themselves
// (SelectBoosterSceneTest.TheVideoStateMachineAnswersOnlyItsOwnRequest); with lives full the refill
// takes, reports and saves nothing
// (RefillLivesSceneTest.WithFullLivesTheRefillPaysNothingAndGoesBack).
TEST_F(RefillLivesSceneTest, AVideoReportCountsOnlyForTheDialogsOwnRequest)
{
    const struct
    {
        bool requested;
        bool reward;
        int32_t lives;
        int32_t livesAfter;
        // Whether the report itself makes the dialog go back to the map, which happens once the
        // lives reach the cap of 5.
        bool back;
        // The expected gain and video events, in the order they are logged.
        std::vector<std::string> events;
    } cases[] = {
        {false, true, 4, 4, false, {}},
        {false, false, 4, 4, false, {}},
        {true, true, 4, 5, true, {"ResourceGained 2 1 12 (7,0)", "VideoAdCompleted (7,0) 1"}},
        {true, true, 5, 6, true, {"ResourceGained 2 1 12 (7,0)", "VideoAdCompleted (7,0) 1"}},
        {true, true, 2, 3, false, {"ResourceGained 2 1 12 (7,0)", "VideoAdCompleted (7,0) 1"}},
        {true, false, 4, 4, false, {"VideoAdFailed (7,0) 1"}},
    };
    for (const auto& c : cases)
    {
        RefillLivesScene& refill = Open(c.lives, 0, 0);
        // The request flag is set by hand, so a case does not depend on a real ad being asked for.
        refill.VideoRequested = c.requested;
        const size_t placement = static_cast<size_t>(RefillLivesScene::kVideoPlacement);
        if (c.reward)
        {
            TheGameAdHost().RewardHandlers[placement]();
        }
        else
        {
            TheGameAdHost().FailureHandlers[placement]();
        }
        const std::string what = std::to_string(c.requested) + std::to_string(c.lives);
        // A rewarded video adds one life even at the cap: 5 becomes 6. With 2 lives it makes 3,
        // still below the cap, so the dialog stays open.
        EXPECT_EQ(Settings::Money[Settings::LivesPurse], c.livesAfter) << what;
        std::vector<std::string> seen;
        for (const std::string& call : events.calls)
        {
            // Matches at the start of the call only, so other events logged along the way do not
            // disturb the comparison.
            if (call.rfind("ResourceGained", 0) == 0 || call.rfind("VideoAd", 0) == 0)
            {
                seen.push_back(call);
            }
        }
        EXPECT_EQ(seen, c.events) << what;
        // Looked at before Settle, which would carry out the pending switch.
        EXPECT_EQ(SceneManager::PendingScene == &map, c.back) << what;
        // Cases that leave the dialog open are closed by hand, so each one ends on the map and the
        // next can open the dialog afresh.
        if (SceneManager::PendingScene == nullptr)
        {
            refill.OnBack();
        }
        EXPECT_EQ(Settle(), &map) << what;
    }
}

TEST_F(RefillLivesSceneTest, AVideoReportWhileTheDialogIsClosedChangesNothing)
{
    Settings::Money[Settings::LivesPurse] = 4;
    // The request flag is set although the map is the current scene, so the flag alone must not be
    // enough for the reward to count.
    TheRefillLivesScene().VideoRequested = true;
    SceneManager::SwitchTo(&map);
    // Cleared after the switch, so the empty log checked below speaks for the report alone.
    events.calls.clear();
    TheGameAdHost().RewardHandlers[RefillLivesScene::kVideoPlacement]();
    EXPECT_EQ(Settings::Money[Settings::LivesPurse], 4);
    EXPECT_EQ(SceneManager::PendingScene, nullptr);
    EXPECT_TRUE(events.calls.empty());
}

} // namespace
