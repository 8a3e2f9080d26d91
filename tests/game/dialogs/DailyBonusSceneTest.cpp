/*
 * Drives the daily bonus dialog over the DailyBonuses calendar and checks which buttons, cell and
 * countdown it shows. Each test sets up a calendar, opens the dialog over a logging parent and
 * steps frames, after which the dialog has taken over the calendar's state. A claim goes from
 * available to claimed on the click and to done when its animation ends or the dialog is left.
 * Calendar, money, textures and the scene itself are shared state, so the fixture sets them up and
 * leaves the dialog after each test.
 */
#include "game/dialogs/DailyBonusScene.h"

#include "Engine/Core/StringUtils.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/TextureManager.h"
#include "Engine/Strings/StringTable.h"
#include "game/dialogs/DailyBonuses.h"
#include "game/dialogs/DialogTestSupport.h"
#include "game/scenes/Button.h"
#include "game/scenes/ButtonWithNonUniformText.h"
#include "game/scenes/GUIButtonManager.h"
#include "game/scenes/GameTextures.h"
#include "game/scenes/SceneManager.h"
#include "game/scenes/SceneRects.h"
#include "game/scenes/SceneTestSupport.h"
#include "support/RecordingRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using ProfileTesting::kNow;

constexpr int64_t kDay = 86400;

class DailyBonusSceneTest : public DialogTesting::DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        Use(TheDailyBonusScene());
        Engine::TextureManager::StaticInit();
        // The named textures must exist before LoadDailyBonusTextures fills the table from which
        // the drawing test looks up a texture by bonus type.
        for (int kind = 0; kind < GameTextures::kDailyBonusCount; ++kind)
        {
            Engine::TextureManager::GetOrCreate("daily_bonus" + std::to_string(kind) + ".png");
        }
        GameTextures::LoadDailyBonusTextures();
        // Day 1 gives 20 diamonds, day 2 one life and day 3 one shuffle. Day 3 is also the big day
        // and adds two lives.
        GameplaySettings::DailyBonusSequenceType = {2, 1, 4};
        GameplaySettings::DailyBonusSequenceNum = {20, 1, 1};
        GameplaySettings::DailyBonusBigRewardDay = {3};
        GameplaySettings::DailyBonusBigRewardType = {1};
        GameplaySettings::DailyBonusBigRewardNum = {2};
        // The real string file is loaded, since the countdown tests compare whole sentences such
        // as "Next bonus in 59:59".
        Engine::StringTable::LoadText(
            Engine::Utf8ToWide(Engine::Testing::ReadSourceFile("content/strings.txt")));
        SceneManager::CurrentScene = &parent;
    }

    void TearDown() override
    {
        TheDailyBonusScene().Leave(false);
        // The table is global, so its pointers are cleared before the texture manager is set up
        // anew and no later test meets an old one.
        GameTextures::DailyBonusTextures.fill(nullptr);
        Engine::TextureManager::StaticInit();
        DialogTest::TearDown();
    }

    static void SetNow(int64_t seconds) { Engine::TestClock::Set(Engine::UnixTime{seconds, 0}); }

    // Frames until the parent is back (the dialog plays its closing first); false when it is not.
    bool BackToParent()
    {
        // The limit keeps a dialog that fails to close from hanging the test; the caller then gets
        // false.
        for (int i = 0; i < 10 && SceneManager::CurrentScene != &parent; ++i)
        {
            Frame();
        }
        return SceneManager::CurrentScene == &parent;
    }

    // The calendar at kNow with day 1 available, then the dialog opened over the parent.
    DailyBonusScene& Open()
    {
        // Touches no calendar data, so each test decides by its own setup whether a day is
        // available.
        DailyBonusScene& scene = TheDailyBonusScene();
        scene.Parent = &parent;
        SceneManager::SwitchTo(&scene);
        // A parent shown again plays its closing first.
        SceneManager::ApplyPending();
        for (int i = 0; i < 10 && SceneManager::CurrentScene != &scene; ++i)
        {
            SceneManager::CurrentScene->Update();
            SceneManager::ApplyPending();
        }
        return scene;
    }

    // Schedules from today without saving, which puts day 1's due time at the present moment; the
    // check then turns it from scheduled to available.
    static void NewCycleAvailable()
    {
        DailyBonuses::Schedule(false, false);
        DailyBonuses::CheckDue();
    }

    std::vector<std::string> log;
    LoggingScene parent{SceneId::Map, "map", log};
};

TEST_F(DailyBonusSceneTest, ShowingWithAndWithoutADay)
{
    struct ShowCase
    {
        const char* name;
        bool dayAvailable;
        int remembered;
    };
    // The remembered cell counts from 0, so day 1 is 0. With no day available it is 3, one past
    // the last cell of this three-day cycle.
    const ShowCase cases[] = {{"day 1 available", true, 0}, {"every day waits", false, 3}};
    for (const ShowCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        DailyBonuses::Schedule(false, !c.dayAvailable);
        DailyBonuses::CheckDue();
        DailyBonusScene& scene = Open();
        ASSERT_EQ(SceneManager::CurrentScene, &scene);
        EXPECT_EQ(scene.RememberedCell, c.remembered);
        ASSERT_NE(scene.CloseButton, nullptr);
        // Close and claim buttons take turns: while a day can be claimed the close button is
        // hidden, and the back action still leads out.
        EXPECT_EQ(scene.CloseButton->Visible, !c.dayAvailable);
        EXPECT_EQ(scene.ClaimButton->Visible, c.dayAvailable);
        EXPECT_EQ(scene.CellButton->Visible, c.dayAvailable);
        // The countdown shows only while there is nothing to claim.
        EXPECT_EQ(scene.CountdownText(false).empty(), c.dayAvailable);
        scene.OnBack();
        ASSERT_TRUE(BackToParent());
    }
}

TEST_F(DailyBonusSceneTest, AClaimCountsOnlyOnceActiveAndEndsWithTheCloseButton)
{
    NewCycleAvailable();
    DailyBonusScene& scene = Open();
    ASSERT_EQ(scene.State, BaseScene::StateActivate);
    // A click during the opening must not claim; the same day is claimed below once the scene is
    // active.
    Click(scene.ClaimButton);
    EXPECT_EQ(DailyBonuses::List()[0].State, DailyBonus::Available) << "still opening";

    // Without its skeleton the opening counts as finished at once.
    Frame();
    ASSERT_EQ(scene.State, BaseScene::StateActive);
    const int32_t diamonds = Settings::Money[0];
    Click(scene.CellButton);
    EXPECT_EQ(DailyBonuses::List()[0].State, DailyBonus::Claimed);
    EXPECT_EQ(Settings::Money[0], diamonds + 20);
    // The fields are type, amount, due time and state. State 2 is already in the file while the
    // claim is still running, so the paid diamonds and the claimed day are saved together.
    EXPECT_NE(SavedText().find("DailyBonus0={ 2, 20, 1709294400, 2 }"), std::string::npos);
    Frame();
    EXPECT_FALSE(scene.ClaimButton->Visible);
    EXPECT_FALSE(scene.CellButton->Visible);
    EXPECT_FALSE(scene.CloseButton->Visible);
    EXPECT_EQ(scene.RememberedCell, 0);
    // Only the claim's own animation ends the claim: there is none here, so it stays pending.
    Frame();
    EXPECT_EQ(DailyBonuses::List()[0].State, DailyBonus::Claimed);

    scene.OnClaimAnimationEnd();
    EXPECT_EQ(DailyBonuses::List()[0].State, DailyBonus::Done);
    // Ending the claim forgets the cell, which hands the dialog back to its close button.
    EXPECT_EQ(scene.RememberedCell, -1);
    EXPECT_TRUE(scene.CloseButton->Visible);
    // The claim re-timed day 2 to a full day after itself, hence 24:00:00.
    EXPECT_EQ(scene.CountdownText(false), u"Next bonus in 24:00:00");
    Click(scene.CloseButton);
    EXPECT_TRUE(BackToParent());
}

TEST_F(DailyBonusSceneTest, LeavingMidClaimFinishesTheDay)
{
    NewCycleAvailable();
    DailyBonusScene& scene = Open();
    Frame();
    Click(scene.ClaimButton);
    ASSERT_EQ(DailyBonuses::List()[0].State, DailyBonus::Claimed);
    // Escape while the claim plays.
    EXPECT_TRUE(scene.OnBack());
    EXPECT_TRUE(BackToParent());
    // Leaving finishes the claim just as the animation's end would, and the file then holds state
    // 3.
    EXPECT_EQ(DailyBonuses::List()[0].State, DailyBonus::Done);
    EXPECT_NE(SavedText().find("DailyBonus0={ 2, 20, 1709294400, 3 }"), std::string::npos);
}

TEST_F(DailyBonusSceneTest, AReleaseOutsideThePanelClosesAndLeavesTheDayAvailable)
{
    NewCycleAvailable();
    DailyBonusScene& scene = Open();
    Frame();
    scene.OnTouchDown(5.0f, 5.0f);
    scene.OnTouchUp(5.0f, 5.0f);
    EXPECT_TRUE(BackToParent());
    // Closing this way neither claims nor loses the day, so it can still be claimed at the next
    // opening.
    EXPECT_EQ(DailyBonuses::List()[0].State, DailyBonus::Available);
}

TEST_F(DailyBonusSceneTest, TheCellButtonFollowsTheAvailableDayAndABigDayDrawsBothRewards)
{
    // Days 1 and 2 done; day 3 (the big day) comes while the dialog is open.
    SetNow(kNow);
    NewCycleAvailable();
    // Setting the states by hand skips two claims, so day 3 keeps its first due time, kNow + 2
    // days.
    DailyBonuses::List()[0].State = DailyBonus::Done;
    DailyBonuses::List()[1].State = DailyBonus::Done;
    DailyBonusScene& scene = Open();
    Frame();
    EXPECT_EQ(scene.RememberedCell, 3);
    EXPECT_FALSE(scene.CellButton->Visible);

    SetNow(kNow + 2 * kDay);
    DailyBonuses::CheckDue();
    Frame();
    // The dialog picks the new day up in its own frame, without being opened again.
    EXPECT_EQ(scene.RememberedCell, 2);
    ASSERT_TRUE(scene.CellButton->Visible);
    EXPECT_TRUE(DailyBonuses::IsBigRewardAvailable());
    // Day 1's big mount moved onto day 3's cell.
    const Engine::Point offset = scene.GetCellOffset(2);
    // The layout has only day 1's mount, so other cells reuse it shifted by the distance between
    // the centres of their rect and day 1's.
    const Engine::Point mount = SceneRects::Centre(scene.GetControlRect("mount_active_big"));
    EXPECT_FLOAT_EQ(scene.CellButton->NormalCentre.x, mount.x + offset.x);
    EXPECT_FLOAT_EQ(scene.CellButton->NormalCentre.y, mount.y + offset.y);
    const Engine::Point day3 = SceneRects::Centre(scene.GetControlRect("rect_bonus3"));
    const Engine::Point day1 = SceneRects::Centre(scene.GetControlRect("rect_bonus1"));
    EXPECT_FLOAT_EQ(offset.x, day3.x - day1.x);
    EXPECT_FLOAT_EQ(offset.y, day3.y - day1.y);

    Engine::Testing::RendererScope scope;
    scene.Draw(nullptr);
    const std::vector<Engine::Texture*>& bound = scope.renderer.textures;
    // Counts how often a bonus type's texture was bound. The checks ask for a minimum, since a
    // picture may be bound more than once in a frame.
    const auto drawn = [&](int kind)
    {
        return std::count(bound.begin(), bound.end(),
                          GameTextures::DailyBonusTextures[static_cast<size_t>(kind)]);
    };
    // Day 1 diamonds, day 2 a life, day 3 a shuffle and its second reward, two lives.
    EXPECT_GE(drawn(2), 1);
    // One life for day 2 and one for day 3's second reward.
    EXPECT_GE(drawn(1), 2);
    EXPECT_GE(drawn(4), 1);

    Frame();
    const int32_t lives = Settings::Money[2];
    Click(scene.ClaimButton);
    // The big day pays both rewards in one click: two lives here and one shuffle on the next line.
    EXPECT_EQ(Settings::Money[2], lives + 2);
    EXPECT_EQ(BoosterHost::Find(3)->Count, 1);
    // The last day claimed: a new cycle from tomorrow, every cell waiting.
    for (const DailyBonus& record : DailyBonuses::List())
    {
        EXPECT_EQ(record.State, DailyBonus::Scheduled);
    }
}

TEST_F(DailyBonusSceneTest, NoCountdownWhileNothingIsScheduledOrTheNextDayIsDue)
{
    DailyBonusScene& scene = Open();
    Frame();
    // An empty calendar schedules nothing.
    EXPECT_EQ(scene.CountdownText(false), u"");
    NewCycleAvailable();
    // With all days done and none scheduled there is no due time to count to, so the text is
    // empty, not zero.
    for (DailyBonus& record : DailyBonuses::List())
    {
        record.State = DailyBonus::Done;
    }
    Frame();
    EXPECT_EQ(scene.CountdownText(false), u"");
    // Due already but not checked yet.
    DailyBonuses::List()[2].State = DailyBonus::Scheduled;
    DailyBonuses::List()[2].Due = kNow - 5;
    EXPECT_EQ(scene.CountdownText(false), u"");
    DailyBonuses::List()[2].Due = kNow + 3599;
    EXPECT_EQ(scene.CountdownText(false), u"Next bonus in 59:59");
    // With true the text shows zeros in the three-part form, although 3599 seconds remain and the
    // plain call gives two parts.
    EXPECT_EQ(scene.CountdownText(true), u"Next bonus in 00:00:00");
}

// The hour part appears from 3600 on and is not wrapped at a day: 360000 seconds are 100 hours.
// Negative values show as zero.
TEST(DailyBonusSceneFormat, SecondsAsMinutesOrHours)
{
    const std::pair<int32_t, const char16_t*> cases[] = {
        {0, u"00:00"},       {59, u"00:59"},       {61, u"01:01"},         {3599, u"59:59"},
        {3600, u"01:00:00"}, {86399, u"23:59:59"}, {360000, u"100:00:00"}, {-4, u"00:00"},
    };
    for (const auto& [seconds, text] : cases)
    {
        EXPECT_EQ(DailyBonusScene::FormatSeconds(seconds), text) << seconds;
    }
}
} // namespace
