// The continue offer over a running level on a chain board: its price and texts by level kind and
// occasion, the level-fail tutorial starting once on its frame and never again after a restart,
// paying with exactly the price, a short purse opening the shop and coming back, the tutorial
// ending on a failed payment with the resource bar inert meanwhile, and close and Escape.

#include "game/dialogs/ContinueTestSupport.h"

#include "Engine/Core/StringUtils.h"
#include "game/profile/AnalyticsCodes.h"
#include "game/scenes/Button.h"
#include "game/scenes/ButtonWithNonUniformText.h"

#include <gtest/gtest.h>

namespace
{

using ContinueTesting::ContinueTest;

// Plays the continue offer over a running level and checks what each way out does to the purses,
// the board, the level record and the tutorial state. Each test opens the offer through the base
// fixture, either in game or after a loss, then clicks or presses Escape and lets frames run until
// the scene switch is done. The offer, the board and the tutorial flags are shared, so loops over
// cases reload the board or reset the tutorial first. A loss offer starts the level-fail tutorial
// unless it was already completed, so tests that do not want it mark it as shown beforehand.
class ContinueGameSceneTest : public ContinueTest
{
protected:
    // Frames of the offer until its countdown has run, at most two seconds; the frame count.
    int UntilTutorial()
    {
        int frames = 0;
        // A result of 130 means the tutorial never started: at 16 ms a frame that is 2080 ms, well
        // past the 1500 ms countdown.
        while (frames < 130 && !Tutorials::LevelFailTutorialRunning)
        {
            Frame();
            ++frames;
        }
        return frames;
    }
};

TEST_F(ContinueGameSceneTest, PricesTextsAndHeadersFollowTheLevelKindAndTheOccasion)
{
    // Four different prices, so that a mix-up of level kind or occasion shows in the number alone.
    GameplaySettings::ExtraMovesInGamePrice = 11;
    GameplaySettings::ExtraMovesLevelFailedPrice = 12;
    GameplaySettings::ExtraTimeInGamePrice = 13;
    GameplaySettings::ExtraTimeLevelFailedPrice = 14;
    const struct
    {
        bool timed;
        bool inGame;
        int32_t price;
        const char* button;
        const char* header;
    } cases[] = {
        {false, true, 11, "continue_play_ingame", "continue_refillmoves"},
        {false, false, 12, "continue_play", "continue_outofmoves"},
        {true, true, 13, "continue_play_ingame", "continue_refilltime"},
        {true, false, 14, "continue_play", "continue_outoftime"},
    };
    for (const auto& c : cases)
    {
        // A fresh board for each case, because the Escape at the end of the previous one lost the
        // level.
        LoadBoard(c.timed);
        // Marks the tutorial as shown; otherwise the two cases after a loss would open with it
        // pending.
        Tutorials::ShowLevelFailTutorial();
        ContinueGameScene& offer = OpenContinue(c.inGame);
        const std::string what = std::string(c.header);
        EXPECT_EQ(offer.Price(), c.price) << what;
        EXPECT_EQ(std::string(offer.HeaderKey()), c.header);
        // Stops here if there is no button, as its labels are read next: label 0 holds the text,
        // label 1 the price.
        ASSERT_NE(offer.ContinueButton, nullptr) << what;
        // Without a string table a text is its key.
        EXPECT_EQ(Engine::WideToUtf8(offer.ContinueButton->Labels[0].Text), c.button) << what;
        EXPECT_EQ(Engine::WideToUtf8(offer.ContinueButton->Labels[1].Text), std::to_string(c.price))
            << what;
        EXPECT_TRUE(offer.OnBack());
        EXPECT_EQ(Settle(), &TheGameScene()) << what;
    }
}

TEST_F(ContinueGameSceneTest, TheLevelFailTutorialStartsOnceOnItsFrameAndNeverAfterARestart)
{
    // In game there is no tutorial.
    ContinueGameScene& inGame = OpenContinue(true);
    EXPECT_FALSE(inGame.TutorialPending);
    // A countdown below 0 is one that is not running, which is how an offer in game stays without
    // a tutorial.
    EXPECT_LT(inGame.CountdownMs, 0.0f);
    EXPECT_EQ(UntilTutorial(), 130);
    EXPECT_EQ(characters, 0);
    EXPECT_TRUE(inGame.OnBack());
    EXPECT_EQ(Settle(), &TheGameScene());

    // Empties the settings file, so the completion found in it later was written by the tutorial's
    // start.
    Put("user/settings.txt", "");
    ContinueGameScene& offer = OpenContinue(false);
    EXPECT_TRUE(offer.TutorialPending);
    EXPECT_FALSE(offer.CloseButton->Visible) << "no way out but on";
    EXPECT_FALSE(offer.WheelButton->Visible);
    const int frames = UntilTutorial();
    // 1500 ms at 16 ms a frame: the frame that takes the countdown below 0, counting the frames
    // the switch itself took.
    EXPECT_GE(frames, 90);
    EXPECT_LE(frames, 95);
    EXPECT_TRUE(Tutorials::LevelFailTutorialRunning);
    EXPECT_EQ(characters, 1);
    // The offer is reported when the tutorial starts, and the 200 further frames below must not
    // report it again.
    EXPECT_EQ(Calls("ContinueOffered").size(), 1u);
    EXPECT_TRUE(Tutorials::IsCompleted(Tutorials::LevelFailTutorialId));
    EXPECT_EQ(Tutorials::LevelFailTextKey(), "levelfail_tutorial1");
    EXPECT_NE(SavedText().find("Complete={ 1, 101 }"), std::string::npos) << SavedText();
    for (int frame = 0; frame < 200; ++frame)
    {
        Frame();
    }
    EXPECT_EQ(characters, 1) << "once per countdown";
    EXPECT_EQ(Calls("ContinueOffered").size(), 1u);
    EXPECT_FALSE(offer.CloseButton->Visible);

    // A restart reads the completion back: the next loss offer has no tutorial.
    const std::string saved = SavedText();
    // Wipes the completion from memory before reading the file back, so the check that follows can
    // succeed only through the saved text.
    Tutorials::InitStatics();
    Settings::SetDefaults();
    PutSave("settings.txt", saved);
    Settings::Read("settings.txt");
    ASSERT_TRUE(Tutorials::IsCompleted(Tutorials::LevelFailTutorialId));
    // The offer was not left in the usual way. Resetting it and clearing the current scene makes
    // OpenContinue enter the level and then the offer as after a real start.
    Reset(offer);
    SceneManager::CurrentScene = nullptr;
    ContinueGameScene& again = OpenContinue(false);
    EXPECT_FALSE(again.TutorialPending);
    EXPECT_TRUE(again.CloseButton->Visible);
    EXPECT_EQ(UntilTutorial(), 130);
    EXPECT_EQ(characters, 1);
}

// The level-fail tutorial starts on the frame its countdown passes below 0, whatever the frame
// step: a countdown that lands on 0 starts it on the next frame, one that steps past 0 at once.
// Without it the first offer after a loss has no close button.
TEST_F(ContinueGameSceneTest, TheLevelFailTutorialStartsWhenItsCountdownPassesBelowZero)
{
    struct Row
    {
        float stepMs;
        int frame;
    };
    // The frame is the first whose total exceeds 1500 ms: 93 * 16 = 1488 is short and 94 * 16 =
    // 1504 is past; 88 * 17 = 1496 and 89 * 17 = 1513. Fifteen steps of 100 or one of 1500 land
    // exactly on 0, so those rows need one frame more, 16 and 2.
    const Row rows[] = {{16.0f, 94}, {17.0f, 89}, {100.0f, 16}, {1500.0f, 2}, {2000.0f, 1}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.stepMs);
        // Each row needs a tutorial that has not been completed, a character count of 0 and scenes
        // that are entered anew; otherwise the first row would decide the rest.
        Tutorials::InitStatics();
        characters = 0;
        Reset(TheContinueGameScene());
        Reset(TheGameScene());
        SceneManager::CurrentScene = nullptr;
        // The frame of the switch updates the offer once; it takes no time here.
        Engine::FrameDeltaMs = 0.0f;
        ContinueGameScene& offer = OpenContinue(false);
        ASSERT_TRUE(offer.TutorialPending);
        // Confirms that opening used up none of the countdown, which the exact frame numbers
        // depend on.
        ASSERT_FLOAT_EQ(offer.CountdownMs, 1500.0f);
        Engine::FrameDeltaMs = row.stepMs;
        EXPECT_EQ(UntilTutorial(), row.frame);
        // Further frames with the countdown already below 0, to show that passing it starts the
        // tutorial a single time.
        for (int frame = 0; frame < 5; ++frame)
        {
            Frame();
        }
        EXPECT_EQ(characters, 1) << "once";
    }
}

TEST_F(ContinueGameSceneTest, PayingExactlyThePriceEmptiesPurseZeroFirstAndResumesTheBoard)
{
    const struct
    {
        bool timed;
        bool inGame;
        int item;
    } cases[] = {
        {false, false, AnalyticsItem::ExtraMovesAfterLevel},
        {true, true, AnalyticsItem::ExtraMovesInGame},
    };
    for (const auto& c : cases)
    {
        LoadBoard(c.timed);
        analytics.calls.clear();
        Tutorials::ShowLevelFailTutorial();
        ContinueGameScene& offer = OpenContinue(c.inGame);
        const int32_t price = offer.Price();
        // Together exactly the price, with 3 in the second purse, so the payment must empty the
        // first purse and then take the rest from the second.
        Purses(price - 3, 3);
        const int32_t moves = TheLevelDesc.FullMoves();
        const float time = TheLevelDesc.FullTime();
        // Puts the board where a loss leaves it. Paying has to undo both the lose animation and
        // the started end bonuses, or the level could not go on.
        Board().State = QSField::LoseAnimation;
        Board().EndBonusesStarted = true;
        Put("user/settings.txt", "");
        Click(offer.ContinueButton);

        EXPECT_EQ(Settings::Money[Settings::DiamondsPurse], 0);
        EXPECT_EQ(Settings::Money[Settings::SecondDiamondsPurse], 0);
        // A timed level gains seconds and the other kind gains moves, each on top of the full
        // amount read before the click.
        if (c.timed)
        {
            EXPECT_EQ(TheLevelDesc.FullTime(), time + GameplaySettings::ExtraTimeValue);
        }
        else
        {
            EXPECT_EQ(TheLevelDesc.FullMoves(), moves + GameplaySettings::ExtraMovesValue);
        }
        EXPECT_EQ(Board().State, QSField::Input);
        EXPECT_FALSE(Board().EndBonusesStarted);
        EXPECT_TRUE(SettingsSaved());
        const std::string item = std::to_string(c.item);
        const std::string spend = "SpendMoney " + std::to_string(price - 3) + " 3 0 " + item;
        ASSERT_EQ(Calls("SpendMoney").size(), 1u);
        // Compares only the beginning of the line, up to the item; what follows the item is left
        // open.
        EXPECT_EQ(Calls("SpendMoney")[0].rfind(spend, 0), 0u) << Calls("SpendMoney")[0];
        ASSERT_EQ(Calls("BoosterGained").size(), 1u);
        EXPECT_EQ(Calls("BoosterGained")[0], "BoosterGained " + item + " 1 14 (1,0)");
        ASSERT_EQ(Calls("BoosterSpent").size(), 1u);
        // The bought extra is used on the spot, so the one gained is matched by one spent and
        // nothing stays in stock.
        EXPECT_EQ(Calls("BoosterSpent")[0], "BoosterSpent " + item + " 1 0 (1,0)");
        EXPECT_EQ(Settle(), &TheGameScene()) << "back to the level";
    }
}

TEST_F(ContinueGameSceneTest, AShortPurseOpensTheShopOverTheOfferAndLeavesTheBoardAlone)
{
    ContinueGameScene& offer = OpenAfterTutorial();
    // The purses add up to price - 2 + 1, one short of the price, so neither may be touched.
    Purses(offer.Price() - 2, 1);
    Board().State = QSField::LoseAnimation;
    const int32_t moves = TheLevelDesc.FullMoves();
    Put("user/settings.txt", "");
    Click(offer.ContinueButton);
    // The switch to the shop is requested by the click itself; board, moves and purses are checked
    // before any frame runs.
    EXPECT_EQ(SceneManager::PendingScene, &TheAddMoneyScene());
    EXPECT_EQ(TheAddMoneyScene().Parent, &offer);
    EXPECT_EQ(Board().State, QSField::LoseAnimation);
    EXPECT_EQ(TheLevelDesc.FullMoves(), moves);
    EXPECT_EQ(Settings::Money[Settings::DiamondsPurse], offer.Price() - 2);
    EXPECT_FALSE(SettingsSaved());
    EXPECT_TRUE(Calls("SpendMoney").empty());

    ASSERT_TRUE(UntilCurrent(TheAddMoneyScene()));
    EXPECT_TRUE(TheAddMoneyScene().OnBack());
    ASSERT_TRUE(UntilCurrent(offer));
    // The offer was parent to the shop meanwhile and must still know the level as its own parent,
    // or closing it would lead nowhere.
    EXPECT_EQ(offer.Parent, &TheGameScene());
    EXPECT_NE(offer.ContinueButton, nullptr) << "shown again with its buttons";
    EXPECT_EQ(Board().State, QSField::LoseAnimation);
}

TEST_F(ContinueGameSceneTest, AFailedPaymentStillEndsTheTutorialAndTheBarIsInertDuringIt)
{
    ContinueGameScene& offer = OpenContinue(false);
    UntilTutorial();
    ASSERT_TRUE(Tutorials::LevelFailTutorialRunning);
    ASSERT_NE(offer.AddDiamondsButton, nullptr);
    Click(offer.AddDiamondsButton);
    EXPECT_EQ(SceneManager::PendingScene, nullptr) << "the bar does nothing during the tutorial";

    // Nothing to pay with, so the click on the button during the tutorial has to end in the shop.
    Purses(0, 0);
    Click(offer.ContinueButton);
    EXPECT_EQ(SceneManager::PendingScene, &TheAddMoneyScene());
    // The tutorial ends on the click, not on a successful payment; otherwise the bar would stay
    // inert after the shop closes.
    EXPECT_FALSE(Tutorials::LevelFailTutorialRunning);
    EXPECT_EQ(characters, 2) << "the tutorial moved on and ended";
    EXPECT_EQ(Tutorials::LevelFailTextKey(), "levelfail_tutorial2");
    EXPECT_TRUE(Calls("SpendMoney").empty());

    // Once it has ended, the bar works again.
    ASSERT_TRUE(UntilCurrent(TheAddMoneyScene()));
    EXPECT_TRUE(TheAddMoneyScene().OnBack());
    ASSERT_TRUE(UntilCurrent(offer));
    ASSERT_NE(offer.AddDiamondsButton, nullptr);
    Click(offer.AddDiamondsButton);
    EXPECT_EQ(SceneManager::PendingScene, &TheAddMoneyScene());
}

// Only the close button in game returns to play. Escape in game loses the level, and after a loss
// both ways confirm it.
TEST_F(ContinueGameSceneTest, CloseGoesBackInGameAndEscapeAlwaysLosesTheLevel)
{
    const struct
    {
        bool inGame;
        bool escape;
        bool lost;
    } cases[] = {
        {true, false, false}, {true, true, true}, {false, false, true}, {false, true, true}};
    for (const auto& c : cases)
    {
        LoadBoard();
        const std::string what = std::string(c.inGame ? "in game" : "after a loss") +
                                 (c.escape ? " by Escape" : " by close");
        // After a loss the tutorial has to be out of the way, since the close button stays hidden
        // while it is due or running.
        ContinueGameScene& offer = c.inGame ? OpenContinue(true) : OpenAfterTutorial();
        // Cleared first, so the end reason compared below comes from this way out and not from an
        // earlier case.
        TheLevelDesc.StatRecord.LevelEndReason = SessionRecord::EndNone;
        const int32_t moves = TheLevelDesc.FullMoves();
        if (c.escape)
        {
            EXPECT_TRUE(offer.OnBack());
        }
        else
        {
            ASSERT_TRUE(offer.CloseButton->Visible) << what;
            Click(offer.CloseButton);
        }
        EXPECT_EQ(SceneManager::PendingScene, &TheGameScene()) << what;
        EXPECT_EQ(Board().State, c.lost ? QSField::LoseAnimation : QSField::Input) << what;
        EXPECT_EQ(TheLevelDesc.StatRecord.LevelEndReason,
                  c.lost ? SessionRecord::EndOutOfMoves : SessionRecord::EndNone)
            << what;
        // Declining changes no moves, whichever way the offer is closed.
        EXPECT_EQ(TheLevelDesc.FullMoves(), moves) << what;
        EXPECT_EQ(Settle(), &TheGameScene()) << what;
        EXPECT_EQ(offer.Parent, nullptr) << what;
    }
}

// Escape declines even while the close button waits for the tutorial: before it starts, the
// tutorial stays due for the next offer; while it runs, the level is lost all the same.
TEST_F(ContinueGameSceneTest, EscapeDeclinesAlsoWhileTheTutorialKeepsTheCloseButtonHidden)
{
    for (const bool started : {false, true})
    {
        SCOPED_TRACE(started ? "the tutorial runs" : "the tutorial is due");
        // Forgets a completion, so that each round begins with the tutorial due.
        Tutorials::InitStatics();
        LoadBoard();
        ContinueGameScene& offer = OpenContinue(false);
        ASSERT_TRUE(offer.TutorialPending);
        ASSERT_FALSE(offer.CloseButton->Visible);
        if (started)
        {
            UntilTutorial();
            ASSERT_TRUE(Tutorials::LevelFailTutorialRunning);
        }
        TheLevelDesc.StatRecord.LevelEndReason = SessionRecord::EndNone;
        EXPECT_TRUE(offer.OnBack());
        EXPECT_EQ(SceneManager::PendingScene, &TheGameScene());
        EXPECT_EQ(Board().State, QSField::LoseAnimation);
        EXPECT_EQ(TheLevelDesc.StatRecord.LevelEndReason, SessionRecord::EndOutOfMoves);
        EXPECT_EQ(Settle(), &TheGameScene());
        // Starting the tutorial is what completes it. Escape before the start leaves it open and
        // still pending, while Escape during it finds it already completed.
        EXPECT_EQ(Tutorials::IsCompleted(Tutorials::LevelFailTutorialId), started);
        EXPECT_EQ(offer.TutorialPending, !started) << "due again at the next offer";
    }
}

TEST_F(ContinueGameSceneTest, TheWheelButtonShowsOnlyAfterALossWithoutTutorialAndOpensTheWheel)
{
    ContinueGameScene& inGame = OpenContinue(true);
    EXPECT_FALSE(inGame.WheelButton->Visible);
    // The fixture sets the wheel to standing still, so a spin seen here could come only from
    // opening the offer.
    EXPECT_FALSE(TheWheelOfFortuneScene().Spinning) << "no wheel in game";
    EXPECT_TRUE(inGame.OnBack());
    EXPECT_EQ(Settle(), &TheGameScene());

    ContinueGameScene& offer = OpenAfterTutorial();
    WheelOfFortuneScene& wheel = TheWheelOfFortuneScene();
    EXPECT_TRUE(offer.WheelButton->Visible);
    EXPECT_TRUE(wheel.Spinning) << "the first spin of the level is free and already turns";
    EXPECT_FALSE(wheel.Stopping);
    // The fixture leaves the offset at -1, so a value from 0 up shows that opening the offer has
    // chosen one.
    EXPECT_GE(wheel.Offset, 0);
    EXPECT_GE(wheel.TurnAngle, 0.0f);
    EXPECT_LE(wheel.TurnAngle, 360.0f);
    Click(offer.WheelButton);
    EXPECT_EQ(SceneManager::PendingScene, &wheel);
    // The wheel returns to the offer and not to the level, so the player can still pay or decline
    // afterwards.
    EXPECT_EQ(wheel.Parent, &offer);
    EXPECT_TRUE(UntilCurrent(wheel));
    EXPECT_EQ(offer.ContinueButton, nullptr) << "the offer waits underneath without buttons";
}

} // namespace
