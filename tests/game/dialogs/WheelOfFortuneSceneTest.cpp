// The wheel of fortune over the continue offer over a running level: spin prices over stopped
// spins and their restart with the level, the shuffle, a spin short of diamonds, presses while
// stopping, each reward as the end of the slowing turn grants it, and the way straight back to
// the level after a moves reward. The turning itself is tested on the built skeleton.

#include "game/dialogs/ContinueTestSupport.h"

#include "Engine/Core/StringUtils.h"
#include "game/profile/BoosterHost.h"
#include "game/profile/Statistics.h"
#include "game/scenes/Button.h"
#include "game/scenes/ButtonWithNonUniformText.h"

#include <gtest/gtest.h>

#include <array>

namespace
{

using ContinueTesting::ContinueTest;

// Drives the wheel through its buttons but calls ApplyReward directly for the end of a turn, so no
// test waits for the turning. Where the wheel is opened, OpenWheel goes in through the loss offer
// and leaves the free spin running; a press of StartStopButton stops it, EndTurn pays out sector
// 0, and the next press starts a paid spin. Tests that need a certain reward write Sectors before
// EndTurn. The wheel, the level and the settings are global, so the tests set the values they
// depend on.
class WheelOfFortuneSceneTest : public ContinueTest
{
protected:
    void SetUp() override
    {
        ContinueTest::SetUp();
        GameplaySettings::WheelReward = {1, 2, 4, 3, 0, 5, 2, 6};
        // Entries of 0 leave the line bonus unlocked. The vector must have its full length before
        // the shuffle test writes into it by index.
        GameplaySettings::BoosterUnlockLevel.assign(13, 0);
    }

    // The wheel opened from the loss offer, its free first spin turning.
    WheelOfFortuneScene& OpenWheel()
    {
        ContinueGameScene& offer = OpenAfterTutorial();
        EXPECT_TRUE(offer.WheelButton->Visible);
        // This click is enough to start the free spin, so the first press a test makes on
        // StartStopButton stops the wheel.
        Click(offer.WheelButton);
        WheelOfFortuneScene& wheel = TheWheelOfFortuneScene();
        EXPECT_TRUE(UntilCurrent(wheel));
        return wheel;
    }

    // The end of the slowing turn, as its completion reports it.
    static void EndTurn(WheelOfFortuneScene& wheel) { wheel.ApplyReward(); }

    static std::string SecondLabel(const WheelOfFortuneScene& wheel)
    {
        return Engine::WideToUtf8(wheel.StartStopButton->Labels[1].Text);
    }
};

TEST_F(WheelOfFortuneSceneTest, SpinPricesGrowWithStoppedSpinsAndRestartWithTheLevel)
{
    // Type 0 grants nothing, so the purse below changes by the prices alone.
    GameplaySettings::WheelReward = {0, 0, 0, 0, 0, 0, 0, 0};
    GameplaySettings::WheelSpinCost = 5;
    GameplaySettings::WheelSpinCostIncPerSpin = 3;
    WheelOfFortuneScene& wheel = OpenWheel();
    ASSERT_TRUE(wheel.Spinning);
    Click(wheel.StartStopButton);
    EXPECT_EQ(Calls("WheelSpin"), std::vector<std::string>{"WheelSpin 0 0 (1,0)"})
        << "the first spin is free";
    EndTurn(wheel);
    Purses(40, 0);
    // The first spin costs 0; after it the price is 5 plus 3 for each earlier paid spin: 5, 8, 11
    // and then 14. The purse goes from 40 to 35, 27 and 16.
    const int32_t expected[] = {5, 8, 11};
    int32_t purse = 40;
    for (const int32_t price : expected)
    {
        Frame();
        EXPECT_EQ(SecondLabel(wheel), std::to_string(price));
        Click(wheel.StartStopButton);
        ASSERT_TRUE(wheel.Spinning) << price;
        purse -= price;
        EXPECT_EQ(Settings::Money[Settings::DiamondsPurse], purse) << price;
        EXPECT_EQ(Calls("SpendMoney").back(),
                  "SpendMoney " + std::to_string(price) + " 0 3 0 (1,0)");
        Frame();
        EXPECT_EQ(SecondLabel(wheel), "") << "no price while it turns";
        Click(wheel.StartStopButton);
        EndTurn(wheel);
    }
    EXPECT_EQ(wheel.Spins, 4);
    EXPECT_EQ(wheel.NextPrice(), 14);

    // The next level starts the prices again.
    EXPECT_TRUE(wheel.OnBack());
    UntilCurrent(TheContinueGameScene());
    EXPECT_TRUE(TheContinueGameScene().OnBack());
    UntilCurrent(TheGameScene());
    // The game scene is already current at this point, so it is reset and taken off before the
    // switch, which then enters it afresh and sets Spins back to 0.
    Reset(TheGameScene());
    SceneManager::CurrentScene = nullptr;
    SceneManager::SwitchTo(&TheGameScene());
    EXPECT_EQ(wheel.Spins, 0);
    EXPECT_EQ(wheel.NextPrice(), 0);
}

// Sector i takes entry (i + offset) % 8 of the reward list. With offset 3 and the shipped list,
// sector 0 gets entry 3, a 3, and sector 5 wraps round to entry 0, a 1. A short list counts as
// filled up with 0, unknown types go through unchanged, and a locked line bonus, type 6, turns
// into 4.
TEST_F(WheelOfFortuneSceneTest, TheShuffleRotatesTheListAndTakesTheLineBonusOnlyWhenUnlocked)
{
    const struct
    {
        const char* what;
        std::vector<int32_t> list;
        bool locked;
        std::array<int32_t, 8> rotatedBy0;
    } cases[] = {
        {"shipped", {1, 2, 4, 3, 0, 5, 2, 6}, false, {1, 2, 4, 3, 0, 5, 2, 6}},
        {"line bonus locked", {1, 2, 4, 3, 0, 5, 2, 6}, true, {1, 2, 4, 3, 0, 5, 2, 4}},
        {"short", {3, 6, 1}, false, {3, 6, 1, 0, 0, 0, 0, 0}},
        {"unknown kept", {9, -1, 2, 2, 2, 2, 2, 2}, false, {9, -1, 2, 2, 2, 2, 2, 2}},
    };
    WheelOfFortuneScene& wheel = TheWheelOfFortuneScene();
    for (const auto& c : cases)
    {
        GameplaySettings::WheelReward = c.list;
        GameplaySettings::BoosterUnlockLevel[WheelOfFortuneScene::kLineBonusBooster] =
            c.locked ? 99 : 0;
        for (const int seed : {3, 4, 5})
        {
            // Seeding twice with the same number lets the test draw the very offset
            // ShuffleSectors() will draw. It works only as long as the offset is the shuffle's
            // first draw.
            Engine::GameSrand(seed);
            const int offset = Engine::GameRand() % 8;
            Engine::GameSrand(seed);
            wheel.ShuffleSectors();
            EXPECT_EQ(wheel.Offset, offset) << c.what;
            for (int i = 0; i < 8; ++i)
            {
                EXPECT_EQ(wheel.Sectors[static_cast<size_t>(i)],
                          c.rotatedBy0[static_cast<size_t>((i + offset) % 8)])
                    << c.what << " seed " << seed << " sector " << i;
            }
        }
    }
}

TEST_F(WheelOfFortuneSceneTest, ASpinShortOfDiamondsOpensTheShopAndChangesNothingElse)
{
    WheelOfFortuneScene& wheel = OpenWheel();
    Click(wheel.StartStopButton);
    EndTurn(wheel);
    ASSERT_EQ(wheel.NextPrice(), 5);
    // 2 diamonds against a price of 5: the press has to lead to the shop before anything is paid,
    // counted or saved.
    Purses(2, 2);
    const auto sectors = wheel.Sectors;
    const int32_t offset = wheel.Offset;
    Put("user/settings.txt", "");
    Frame();
    Click(wheel.StartStopButton);
    EXPECT_EQ(SceneManager::PendingScene, &TheAddMoneyScene());
    EXPECT_EQ(TheAddMoneyScene().Parent, &wheel);
    EXPECT_FALSE(wheel.Spinning);
    EXPECT_EQ(wheel.Sectors, sectors);
    EXPECT_EQ(wheel.Offset, offset);
    EXPECT_EQ(wheel.Spins, 1);
    EXPECT_EQ(Settings::Money[Settings::DiamondsPurse], 2);
    EXPECT_FALSE(SettingsSaved());
    EXPECT_TRUE(Calls("SpendMoney").empty());
    ASSERT_TRUE(UntilCurrent(TheAddMoneyScene()));
    EXPECT_TRUE(TheAddMoneyScene().OnBack());
    ASSERT_TRUE(UntilCurrent(wheel));
    EXPECT_FALSE(wheel.Spinning);
    EXPECT_EQ(wheel.Sectors, sectors);
}

TEST_F(WheelOfFortuneSceneTest, PressesWhileStoppingAreIgnoredAndTheSpinEventNamesSectorZero)
{
    WheelOfFortuneScene& wheel = OpenWheel();
    // Sector 0 differs from the other seven, so the 4 in the event and the extra move at the end
    // can only come from there.
    wheel.Sectors = {4, 1, 1, 1, 1, 1, 1, 1};
    Click(wheel.StartStopButton);
    ASSERT_TRUE(wheel.Stopping);
    Frame();
    EXPECT_FALSE(wheel.CloseButton->Visible) << "no way out while it stops";
    for (int press = 0; press < 3; ++press)
    {
        Click(wheel.StartStopButton);
    }
    EXPECT_TRUE(Calls("SpendMoney").empty()) << "no spin bought";
    // The spin is counted before its turn has ended, and the three extra presses add nothing.
    EXPECT_EQ(wheel.Spins, 1);
    EXPECT_TRUE(wheel.Stopping);
    EXPECT_EQ(Calls("WheelSpin"), std::vector<std::string>{"WheelSpin 0 4 (1,0)"});
    const int32_t moves = TheLevelDesc.FullMoves();
    EndTurn(wheel);
    EXPECT_EQ(TheLevelDesc.FullMoves(), moves + 1) << "sector 0's reward";
}

// Type 1 gives a life, 2 and 3 one and two diamonds, 4 and 5 one and two moves, 6 a move and a
// line bonus; 0 and 9 give nothing and send no event. On a timed level type 5 adds 2 seconds
// instead of moves. The event for type 5 carries the same numbers as the one for type 4, although
// it grants twice as much.
TEST_F(WheelOfFortuneSceneTest, EachRewardTypeGrantsItsOwnAndOnlyLivesAndDiamondsAreSaved)
{
    const struct
    {
        int32_t type;
        bool timed;
        int32_t lives;
        int32_t diamonds;
        int32_t moves;
        float seconds;
        int32_t lineBonuses;
        const char* event;
    } cases[] = {
        {0, false, 0, 0, 0, 0, 0, nullptr},
        {1, false, 1, 0, 0, 0, 0, "ResourceGained 2 1 5 (1,0)"},
        {2, false, 0, 1, 0, 0, 0, "ResourceGained 0 1 5 (1,0)"},
        {3, false, 0, 2, 0, 0, 0, "ResourceGained 0 2 5 (1,0)"},
        {4, false, 0, 0, 1, 0, 0, "BoosterGained 16 1 5 (1,0)"},
        {5, false, 0, 0, 2, 0, 0, "BoosterGained 16 1 5 (1,0)"},
        {6, false, 0, 0, 1, 0, 1, "BoosterGained 16 1 5 (1,0)"},
        {5, true, 0, 0, 0, 2, 0, "BoosterGained 16 1 5 (1,0)"},
        {9, false, 0, 0, 0, 0, 0, nullptr},
    };
    WheelOfFortuneScene& wheel = TheWheelOfFortuneScene();
    for (const auto& c : cases)
    {
        const std::string what = "type " + std::to_string(c.type) + (c.timed ? " timed" : "");
        LoadBoard(c.timed);
        if (c.timed)
        {
            // Time ran past the end: the clamp comes first.
            TheLevelDesc.SetElapsedTime(75.0f);
        }
        // The board as a lost level leaves it. A reward of moves or seconds has to undo this, and
        // the others must leave it alone.
        Board().State = QSField::LoseAnimation;
        Board().EndBonusesStarted = true;
        analytics.calls.clear();
        Purses(7, 0);
        Settings::Money[Settings::LivesPurse] = 2;
        TheStatistics().MoneyEarned = {};
        const int32_t moves = TheLevelDesc.FullMoves();
        const float seconds = TheLevelDesc.FullTime();
        wheel.Parent = &TheGameScene();
        wheel.Sectors = {c.type, 1, 1, 1, 1, 1, 1, 1};
        wheel.Spinning = wheel.Stopping = true;
        wheel.MovesRewardApplied = false;
        Put("user/settings.txt", "");
        EndTurn(wheel);

        EXPECT_FALSE(wheel.Spinning) << what;
        EXPECT_FALSE(wheel.Stopping) << what;
        EXPECT_EQ(Settings::Money[Settings::LivesPurse], 2 + c.lives) << what;
        EXPECT_EQ(Settings::Money[Settings::DiamondsPurse], 7 + c.diamonds) << what;
        EXPECT_EQ(TheStatistics().MoneyEarned[2], c.lives) << what;
        EXPECT_EQ(TheStatistics().MoneyEarned[0], c.diamonds) << what;
        EXPECT_EQ(TheLevelDesc.FullMoves(), moves + c.moves) << what;
        if (c.timed)
        {
            // The elapsed time is cut back to the old end before the limit grows, so the player
            // gets the full 2 seconds; without the cut, the overrun would eat into them.
            EXPECT_EQ(TheLevelDesc.ElapsedTime(), seconds) << what;
        }
        EXPECT_EQ(TheLevelDesc.FullTime(), seconds + c.seconds) << what;
        EXPECT_EQ(Board().PendingBonusCounts[BonusIndex(WheelOfFortuneScene::kLineBonusKind)],
                  c.lineBonuses)
            << what;
        const bool level = c.moves > 0 || c.seconds > 0;
        EXPECT_EQ(Board().State, level ? QSField::Input : QSField::LoseAnimation) << what;
        EXPECT_EQ(Board().EndBonusesStarted, !level) << what;
        EXPECT_EQ(wheel.MovesRewardApplied, level) << what;
        // Lives and diamonds sit in the saved settings and are written at once. Moves, seconds and
        // the line bonus belong to the running level, so for them the file must stay empty.
        EXPECT_EQ(SettingsSaved(), c.lives + c.diamonds > 0) << what;
        if (c.event == nullptr)
        {
            EXPECT_TRUE(analytics.calls.empty()) << what;
        }
        else
        {
            EXPECT_EQ(analytics.calls, std::vector<std::string>{c.event}) << what;
        }
    }
    // The wheel is global, so the parent set in the loop must not carry over into later tests.
    wheel.Parent = nullptr;
}

// Once a reward lets the level go on, the loss offer closes and the wheel takes the game scene as
// its parent instead, so leaving the wheel no longer passes through the offer.
TEST_F(WheelOfFortuneSceneTest, AfterAMovesRewardTheWheelGoesStraightBackToTheLevel)
{
    WheelOfFortuneScene& wheel = OpenWheel();
    ContinueGameScene& offer = TheContinueGameScene();
    wheel.Sectors = {5, 0, 0, 0, 0, 0, 0, 0};
    const int32_t moves = TheLevelDesc.FullMoves();
    Click(wheel.StartStopButton);
    EndTurn(wheel);
    EXPECT_EQ(TheLevelDesc.FullMoves(), moves + 2);
    EXPECT_EQ(offer.Parent, nullptr) << "the offer closed";
    EXPECT_EQ(offer.RequestedState, BaseScene::StateInactive);
    EXPECT_EQ(wheel.Parent, &TheGameScene());
    Frame();
    ASSERT_NE(wheel.ToGameButton, nullptr);
    EXPECT_TRUE(wheel.ToGameButton->Visible);
    EXPECT_TRUE(wheel.CloseButton->Visible);

    // A further, paid spin hides both ways out until it has ended.
    Purses(20, 0);
    Click(wheel.StartStopButton);
    ASSERT_TRUE(wheel.Spinning);
    Frame();
    EXPECT_FALSE(wheel.ToGameButton->Visible);
    EXPECT_FALSE(wheel.CloseButton->Visible);
    // Written while the paid spin turns: type 6 adds one more move, 3 in all with the first spin's
    // 2, and one line bonus that stays pending until the wheel is left.
    wheel.Sectors[0] = 6;
    Click(wheel.StartStopButton);
    EndTurn(wheel);
    Frame();
    EXPECT_TRUE(wheel.ToGameButton->Visible);
    EXPECT_EQ(Board().PendingBonusCounts[BonusIndex(WheelOfFortuneScene::kLineBonusKind)], 1);

    Click(wheel.ToGameButton);
    EXPECT_EQ(SceneManager::PendingScene, &TheGameScene());
    // The press itself hands out the pending bonus, before the change of scene has finished.
    EXPECT_EQ(Board().PendingBonusCounts[BonusIndex(WheelOfFortuneScene::kLineBonusKind)], 0)
        << "the won bonus went to a chip";
    ASSERT_TRUE(UntilCurrent(TheGameScene()));
    EXPECT_EQ(Board().State, QSField::Input) << "the level goes on";
    EXPECT_EQ(TheLevelDesc.FullMoves(), moves + 3);
    EXPECT_NE(TheField, nullptr);
}

} // namespace
