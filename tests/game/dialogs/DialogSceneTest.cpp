// What every dialog shares: the affordability test of a purchase for diamonds, the shop that
// returns to the dialog that asked, dialogs over dialogs (drawing, buttons, who becomes whose
// parent), the order in which a release is handled, and the shared back.

#include "game/dialogs/DialogTestSupport.h"
#include "game/profile/RecordingAnalyticsListener.h"

#include "Engine/Platform/Log.h"
#include "game/dialogs/AddMoneyScene.h"
#include "game/dialogs/BoosterInfoScene.h"
#include "game/dialogs/ContinueGameScene.h"
#include "game/dialogs/CreditsControl.h"
#include "game/dialogs/CreditsScene.h"
#include "game/dialogs/DailyBonusScene.h"
#include "game/dialogs/FacebookConnectScene.h"
#include "game/dialogs/LocalNotificationScene.h"
#include "game/dialogs/MessagesScene.h"
#include "game/dialogs/PauseGameScene.h"
#include "game/dialogs/QuitGameScene.h"
#include "game/dialogs/RateGameScene.h"
#include "game/dialogs/RefillLivesScene.h"
#include "game/dialogs/SettingsScene.h"
#include "game/dialogs/SpecialOfferScene.h"
#include "game/dialogs/WheelOfFortuneScene.h"
#include "game/play/AlchemyLogScene.h"
#include "game/profile/Analytics.h"
#include "support/RecordingRenderer.h"

#include <gmock/gmock.h>

namespace
{

using DialogTesting::DialogTest;
using DialogTesting::FixtureDialog;
using DialogTesting::MapStandIn;
using ::testing::ElementsAre;

// Writes each currency report into the purchase's step list, with whether "settings.txt" was
// already written then.
class StepListener : public StatsTesting::RecordingAnalyticsListener
{
public:
    // Keeps a reference to the step list, not a copy, so the list must outlive the listener. The
    // saved callback is asked anew at each report, which lets one report show the state of the
    // file at that very moment.
    StepListener(std::vector<std::string>& steps, std::function<bool()> saved)
        : steps_(steps), saved_(std::move(saved))
    {
    }
    // The first two numbers are the shares taken from the two purses: with 3 and 5 diamonds and a
    // price of 6 the entry reads "report 3 3 2 7", place 2 and item 7 coming from the purchase's
    // Kind and Item.
    void OnSpendMoney(int p0, int p1, int place, int item, const LevelId& level) override
    {
        steps_.push_back("report " + std::to_string(p0) + " " + std::to_string(p1) + " " +
                         std::to_string(place) + " " + std::to_string(item) +
                         (saved_() ? " saved" : ""));
        // The base class must still get the call, because the test also reads the recorded calls
        // to check the level, which the step entry leaves out.
        RecordingAnalyticsListener::OnSpendMoney(p0, p1, place, item, level);
    }

private:
    std::vector<std::string>& steps_;
    std::function<bool()> saved_;
};

class DialogSceneTest : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        Analytics::Listeners().push_back(&listener);
        BaseScene::ShopDialog = &shop;
        BaseScene::RefillLivesDialog = &refill;
        // The purchase test looks for this level as "(4,0)" in the recorded report.
        CurrentLevelId = {4, 0};
    }
    void TearDown() override
    {
        // The list holds a plain pointer to the fixture's listener, so it has to be emptied before
        // the fixture is destroyed.
        Analytics::Listeners().clear();
        CurrentLevelId = LevelId{};
        // The casts give the braced list one element type; the map and the dialogs are of
        // different classes and would not deduce to a common pointer.
        for (BaseScene* scene : {static_cast<BaseScene*>(&map), static_cast<BaseScene*>(&dialog),
                                 static_cast<BaseScene*>(&shop), static_cast<BaseScene*>(&refill)})
        {
            Reset(*scene);
        }
        DialogTest::TearDown();
    }

    // The map current, the dialog opened over it and shown.
    void OpenOverMap(DialogScene& over)
    {
        // The map has to be current before the dialog opens over it. OpenDialog only makes the
        // switch pending, and Settle carries it out. A failed ASSERT here leaves this helper
        // alone, so the calling test would run on.
        SceneManager::SwitchTo(&map);
        ASSERT_TRUE(SceneManager::OpenDialog(&over, &map));
        ASSERT_EQ(Settle(), &over);
    }

    // Declaration order matters: log comes before the scenes that are handed it, and steps before
    // the listener that refers to it. Destruction runs the other way round, so neither list goes
    // before its users.
    std::vector<std::string> log;
    std::vector<std::string> steps;
    StepListener listener{steps, [this] { return SettingsSaved(); }};
    MapStandIn map{"map", log};
    FixtureDialog dialog{"dialog", &log};
    FixtureDialog shop{"shop", &log};
    FixtureDialog refill{"refill", &log};
};

// Each case compares one ordered list of steps, filled by the two grant callbacks, the listener
// and a final check of the settings file. The diamonds purse is emptied before the second one is
// touched: 8 and 5 at a price of 6 leave 2 and 5, while 3 and 5 leave 0 and 2.
TEST_F(DialogSceneTest, APurchaseRunsTheAffordabilityTestThenItsStepsInOrder)
{
    struct Case
    {
        const char* what;
        int32_t purse0;
        int32_t purse1;
        int32_t price;
        // False gives the order first grant, report, second grant, save. True moves the report to
        // the end, after the save.
        bool saveBeforeReport;
        bool bought;
        int32_t after0;
        int32_t after1;
        // Empty for a refused purchase, which must run neither grant and send no report.
        std::vector<std::string> steps;
    };
    const Case cases[] = {
        {"the price equals both purses",
         4,
         6,
         10,
         false,
         true,
         0,
         0,
         {"first", "report 4 6 2 7", "after", "saved"}},
        {"one diamond short", 4, 6, 11, false, false, 4, 6, {}},
        {"purse 0 alone pays",
         8,
         5,
         6,
         false,
         true,
         2,
         5,
         {"first", "report 6 0 2 7", "after", "saved"}},
        {"both purses pay",
         3,
         5,
         6,
         false,
         true,
         0,
         2,
         {"first", "report 3 3 2 7", "after", "saved"}},
        // The wheel saves before it reports.
        {"saved before the report",
         3,
         5,
         6,
         true,
         true,
         0,
         2,
         {"first", "after", "report 3 3 2 7 saved", "saved"}},
    };
    for (const Case& c : cases)
    {
        // Blanks the settings file, so that SettingsSaved answers for this purchase and not for
        // the one before it.
        Put("user/settings.txt", "");
        steps.clear();
        listener.calls.clear();
        SceneManager::CurrentScene = &dialog;
        SceneManager::PendingScene = nullptr;
        // The refused case leaves the dialog here. Clearing it makes the parent check depend on
        // the current round alone.
        shop.Parent = nullptr;
        Settings::Money[Settings::DiamondsPurse] = c.purse0;
        Settings::Money[Settings::SecondDiamondsPurse] = c.purse1;
        DiamondPurchase purchase;
        purchase.Price = c.price;
        purchase.Kind = 2;
        purchase.Item = 7;
        purchase.SaveBeforeReport = c.saveBeforeReport;
        purchase.GrantFirst = [&] { steps.push_back("first"); };
        // No case expects "after saved", so a save that ran ahead of this grant would fail the
        // comparison.
        purchase.GrantAfter = [&] { steps.push_back(SettingsSaved() ? "after saved" : "after"); };

        const bool bought = dialog.BuyWithDiamonds(purchase);
        // This entry closes the list and shows that a save happened at all. Whether it came before
        // the report is told by the suffix on the report entry.
        if (SettingsSaved())
        {
            steps.push_back("saved");
        }

        EXPECT_EQ(bought, c.bought) << c.what;
        EXPECT_EQ(steps, c.steps) << c.what;
        EXPECT_EQ(Settings::Money[Settings::DiamondsPurse], c.after0) << c.what;
        EXPECT_EQ(Settings::Money[Settings::SecondDiamondsPurse], c.after1) << c.what;
        EXPECT_EQ(SettingsSaved(), c.bought) << c.what;
        if (c.bought)
        {
            // ElementsAre with a single matcher also demands exactly one report per purchase.
            EXPECT_THAT(listener.calls, ElementsAre(::testing::HasSubstr("(4,0)"))) << c.what;
            EXPECT_EQ(SceneManager::PendingScene, nullptr) << c.what;
        }
        else
        {
            // Nothing settles the switch here, so the shop is only pending and the dialog is still
            // the current scene.
            EXPECT_EQ(SceneManager::PendingScene, &shop) << c.what << ": the shop opens";
            EXPECT_EQ(shop.Parent, &dialog) << c.what << ": over the dialog that asked";
            EXPECT_TRUE(listener.calls.empty()) << c.what;
        }
    }
}

// Follows a refused purchase through two real scene changes, dialog to shop and back, and checks
// that the dialog loses its button on the way out and regains it on return while its own parent
// stays the map.
TEST_F(DialogSceneTest, TheShopGoesBackToTheDialogThatAskedWhichHasItsButtonsAgain)
{
    dialog.SetControls({FixtureDialog::Control("action", {100, 100, 200, 150})});
    OpenOverMap(dialog);
    ASSERT_EQ(dialog.OwnElements(), 1u);
    Settings::Money[Settings::DiamondsPurse] = 1;
    // Drops the entries made while the map and dialog were opened, so the count of "map show" at
    // the end covers only the trip to the shop and back.
    log.clear();

    // The price of 5 is more than the single diamond put in the purse, so the purchase is refused
    // and needs no grant callbacks.
    EXPECT_FALSE(dialog.BuyWithDiamonds(DiamondPurchase{5}));
    ASSERT_EQ(Settle(), &shop);
    EXPECT_EQ(dialog.OwnElements(), 0u) << "the dialog under the shop has no buttons";
    EXPECT_EQ(dialog.Parent, &map);

    EXPECT_TRUE(shop.OnBack());
    ASSERT_EQ(Settle(), &dialog) << "back to the dialog, not to its parent";
    EXPECT_EQ(dialog.Parent, &map);
    EXPECT_EQ(dialog.OwnElements(), 1u);
    EXPECT_EQ(Settings::Money[Settings::DiamondsPurse], 1) << "nothing was bought";
    EXPECT_EQ(std::count(log.begin(), log.end(), "map show"), 0) << "the map stayed underneath";
}

// Builds a stack of three scenes by way of a refused purchase: the shop's parent is the refill
// dialog, whose parent is the map.
TEST_F(DialogSceneTest, ShopOverRefillOverMapDrawsInOrderAndOnlyTheShopHasButtons)
{
    refill.SetControls({FixtureDialog::Control("action", {100, 100, 200, 150})});
    OpenOverMap(refill);
    ASSERT_EQ(refill.OwnElements(), 1u);
    Settings::Money[Settings::DiamondsPurse] = 0;
    refill.BuyWithDiamonds(DiamondPurchase{5});
    ASSERT_EQ(Settle(), &shop);
    EXPECT_EQ(shop.Parent, &refill);

    EXPECT_TRUE(refill.LiesUnderCurrentScene());
    EXPECT_TRUE(map.LiesUnderCurrentScene()) << "the parent's parent lies under it too";
    EXPECT_FALSE(shop.LiesUnderCurrentScene());
    // Called directly while the shop is current, to show that the dialog itself declines to make
    // buttons and does not depend on its caller to hold back.
    refill.CreateControls();
    EXPECT_EQ(refill.OwnElements(), 0u) << "a dialog under another creates no buttons";

    Engine::Testing::RendererScope scope;
    std::vector<std::string> drawn;
    // Opening the scenes may have logged entries as well; from here on the log holds the drawing
    // alone.
    log.clear();
    const float tint[4] = {1, 1, 1, 1};
    // DrawUnder covers the scenes beneath the shop, deepest first, and Draw then adds the shop
    // itself. The map adds no dimming quad, hence two draws for three scenes.
    shop.DrawUnder(tint);
    shop.Draw(tint);
    // The dimming quads come between: each dialog's over everything below it.
    EXPECT_THAT(log, ElementsAre("map draw", "refill draw", "shop draw"));
    EXPECT_EQ(scope.renderer.draws.size(), 2u) << "one dimming quad per dialog";
}

// A resource button normally opens its dialog over the scene it was pressed in. Between shop and
// refill the new dialog instead inherits the opener's parent, so going back from it leads to the
// map and the two do not pile up.
TEST_F(DialogSceneTest, ResourceButtonsOpenTheirDialogInTheRightPlace)
{
    struct Case
    {
        const char* what;
        // The opener, and the parent it lies over.
        FixtureDialog* opener;
        // In the last case this is the refill dialog itself. The shop would hand its parent on to
        // the dialog it opens, so refill would get refill as parent, and the switch has to be
        // refused.
        BaseScene* openerParent;
        bool lifeButton;
        FixtureDialog* opened;
        // The parent the opened dialog gets; none: the switch is refused.
        BaseScene* parent;
    };
    const Case cases[] = {
        {"shop from a dialog", &dialog, &map, false, &shop, &dialog},
        {"refill from a dialog", &dialog, &map, true, &refill, &dialog},
        {"shop from the refill takes its place", &refill, &map, false, &shop, &map},
        {"refill from the shop takes its place", &shop, &map, true, &refill, &map},
        // The refill asked for the shop; its own add-life button would make it its own parent.
        {"refill from the shop over the refill", &shop, &refill, true, &refill, nullptr},
    };
    std::vector<std::string> logged;
    // The sink writes to a local vector, so it must be removed before the test returns.
    Engine::SetLogSink([&](const char* message) { logged.push_back(message); });
    for (const Case& c : cases)
    {
        logged.clear();
        Settings::Money[Settings::LivesPurse] = 1;
        // Clears the links of the previous case; a leftover parent could form a loop of its own
        // and get a switch refused for the wrong reason.
        shop.Parent = refill.Parent = dialog.Parent = nullptr;
        c.opener->Parent = c.openerParent;
        SceneManager::CurrentScene = c.opener;
        SceneManager::PendingScene = nullptr;
        // Both buttons live on the stack for one round only, which is why the opener's pointers to
        // them are cleared straight after the call.
        Button diamonds(ControlId::Diamonds, c.opener, {}, {}, nullptr, {}, {}, nullptr);
        Button life(ControlId::Lives, c.opener, {}, {}, nullptr, {}, {}, nullptr);
        c.opener->AddDiamondsButton = &diamonds;
        c.opener->AddLifeButton = &life;
        // Read after the parents are set up and before the press, so a refused switch can be shown
        // to have left the link as it was.
        BaseScene* const openedParentBefore = c.opened->Parent;

        const bool handled = c.opener->HandleResourceButtons(c.lifeButton ? &life : &diamonds);
        c.opener->AddDiamondsButton = nullptr;
        c.opener->AddLifeButton = nullptr;

        if (c.parent == nullptr)
        {
            EXPECT_FALSE(handled) << c.what;
            EXPECT_EQ(SceneManager::PendingScene, nullptr) << c.what;
            EXPECT_EQ(c.opened->Parent, openedParentBefore) << c.what << ": no parent changed";
            EXPECT_EQ(logged.size(), 1u) << c.what << ": the refusal is logged";
            continue;
        }
        EXPECT_TRUE(handled) << c.what;
        EXPECT_EQ(SceneManager::PendingScene, c.opened) << c.what;
        EXPECT_EQ(c.opened->Parent, c.parent) << c.what;
        EXPECT_TRUE(logged.empty()) << c.what;
    }
    Engine::SetLogSink(nullptr);
}

// Tries both forbidden shapes on the shop: the shop over itself, and the shop over a refill dialog
// whose parent is already the shop. Each attempt must leave Parent and PendingScene untouched and
// log one refusal.
TEST_F(DialogSceneTest, ADialogIsNeverMadeItsOwnParentOrGrandparent)
{
    int refusals = 0;
    Engine::SetLogSink([&](const char*) { ++refusals; });
    refill.Parent = &shop;
    SceneManager::CurrentScene = &refill;
    for (BaseScene* parent : {static_cast<BaseScene*>(&shop), static_cast<BaseScene*>(&refill)})
    {
        EXPECT_FALSE(SceneManager::OpenDialog(&shop, parent));
    }
    EXPECT_EQ(shop.Parent, nullptr);
    EXPECT_EQ(SceneManager::PendingScene, nullptr);
    EXPECT_EQ(refusals, 2);
    // The same dialog opens over the map with nothing else changed, so the refusals above came
    // from the choice of parent.
    EXPECT_TRUE(SceneManager::OpenDialog(&shop, &map));
    EXPECT_EQ(shop.Parent, &map);
    // The sink counts into a local variable and may not stay installed once the test has ended.
    Engine::SetLogSink(nullptr);
}

// The frame spans 100 to 500 on both axes and the action button 450 to 550 across, so one button
// can be hit on either side of the edge. At x 460 only the action runs; at x 540 the action runs
// and the release also counts as outside, which closes the dialog.
TEST_F(DialogSceneTest, AReleaseGoesToResourceButtonsThenOwnButtonsThenCloseThenOutside)
{
    struct Case
    {
        const char* what;
        Engine::Point at;
        int actions;
        bool closes;
        bool shop;
    };
    const Case cases[] = {
        {"the action inside the frame", {460, 320}, 1, false, false},
        {"the action outside the frame also closes", {540, 320}, 1, true, false},
        {"the close button", {140, 140}, 0, true, false},
        {"nothing inside the frame", {300, 300}, 0, false, false},
        {"nothing outside the frame", {700, 700}, 0, true, false},
        {"on the frame's edge counts as inside", {100, 300}, 0, false, false},
        // Handled by the resource bar: nothing else runs, though it lies outside the frame.
        {"the add-diamonds button", {625, 75}, 0, false, true},
    };
    for (const Case& c : cases)
    {
        // Each round starts without a current scene and with both scenes reset, since the case
        // before may have left a close or a shop switch pending.
        SceneManager::CurrentScene = nullptr;
        SceneManager::PendingScene = nullptr;
        Reset(map);
        Reset(dialog);
        // The action button straddles the frame's right edge at x 500.
        dialog.SetControls({FixtureDialog::Control("rect_scene_border", {100, 100, 500, 500}),
                            FixtureDialog::Control("action", {450, 300, 550, 350}),
                            FixtureDialog::Control("cmn_button_close", {120, 120, 160, 160}),
                            FixtureDialog::Control("diamonds", {600, 50, 650, 100})});
        OpenOverMap(dialog);
        // The resource button is made by the test once the dialog is shown and takes its place
        // from the "diamonds" control, well outside the frame. A release there would close the
        // dialog if the resource buttons were not asked first.
        dialog.AddDiamondsButton =
            dialog.CreateButton(ControlId::Diamonds, "diamonds", "diamonds", "", {});
        // Zeroed after opening, so that the count belongs to this one click.
        dialog.actions = 0;
        Click(c.at);
        EXPECT_EQ(dialog.actions, c.actions) << c.what;
        // A null result means the release caused no scene change. The casts bring the branches to
        // one pointer type.
        BaseScene* expected = c.closes ? static_cast<BaseScene*>(&map)
                              : c.shop ? static_cast<BaseScene*>(&shop)
                                       : nullptr;
        EXPECT_EQ(SceneManager::PendingScene, expected) << c.what;
        // Drops the switch unsettled; after the last case this also keeps it from reaching
        // TearDown.
        SceneManager::PendingScene = nullptr;
    }
}

// The scenes are made current by hand and never shown, so the test exercises OnBack alone: it must
// report the press as handled and make the parent pending.
TEST_F(DialogSceneTest, EveryDialogWithTheSharedBackReturnsToItsParent)
{
    BaseScene* const dialogs[] = {
        &TheAddMoneyScene(),     &TheBoosterInfoScene(),     &TheCreditsScene(),
        &TheDailyBonusScene(),   &TheFacebookConnectScene(), &TheLocalNotificationScene(),
        &TheMessagesScene(),     &ThePauseGameScene(),       &TheQuitGameScene(),
        &TheRateGameScene(),     &TheRefillLivesScene(),     &TheSettingsScene(),
        &TheSpecialOfferScene(), &TheWheelOfFortuneScene(),  &TheAlchemyLogScene(),
        &TheContinueGameScene(),
    };
    for (BaseScene* scene : dialogs)
    {
        Use(*scene).Parent = &map;
        SceneManager::CurrentScene = scene;
        SceneManager::PendingScene = nullptr;
        EXPECT_TRUE(scene->OnBack()) << scene->Id();
        EXPECT_EQ(SceneManager::PendingScene, &map) << scene->Id();
        // The map belongs to this fixture and is destroyed with it, so the dialog must not keep a
        // pointer to it.
        scene->Parent = nullptr;
    }
}

// Links four dialogs in a chain, top to middle to bottom to below, and moves only the current
// scene. With top current, middle is its parent and bottom its grandparent; below is a third step
// away and no longer counts.
TEST_F(DialogSceneTest, LyingUnderTheCurrentSceneMeansParentOrGrandparent)
{
    FixtureDialog top{"top"};
    FixtureDialog middle{"middle"};
    FixtureDialog bottom{"bottom"};
    FixtureDialog below{"below"};
    top.Parent = &middle;
    middle.Parent = &bottom;
    bottom.Parent = &below;
    EXPECT_FALSE(middle.LiesUnderCurrentScene()) << "no current scene";
    SceneManager::CurrentScene = &top;
    EXPECT_FALSE(top.LiesUnderCurrentScene());
    EXPECT_TRUE(middle.LiesUnderCurrentScene());
    EXPECT_TRUE(bottom.LiesUnderCurrentScene());
    EXPECT_FALSE(below.LiesUnderCurrentScene()) << "only two levels down";
    EXPECT_FALSE(map.LiesUnderCurrentScene());
}

// Checks that DestroyControls hands the elements to the deletion queue and clears the dialog's own
// pointers at once, so that none is left pointing at an element that is about to go.
TEST_F(DialogSceneTest, TheCleanUpQueuesTheDialogsElementsAndForgetsThem)
{
    CreditsScene& credits = Use(TheCreditsScene());
    auto list = std::make_unique<CreditsControl>(&credits, Engine::Rect{}, 0.0f);
    // The dialog keeps a plain pointer, taken before the move below passes ownership of the list
    // to the button manager.
    credits.CreditsList = list.get();
    GUIButtonManager::Register(std::move(list));
    credits.CloseButton = credits.CreateButton(ControlId::Close, "a", "a", "", {});
    // Set by hand because the elements were made here one by one and not through CreateControls.
    credits.ControlsCreated = true;

    credits.DestroyControls();
    EXPECT_EQ(credits.CreditsList, nullptr);
    EXPECT_EQ(credits.CloseButton, nullptr);
    EXPECT_FALSE(credits.ControlsCreated);
    // Two entries: the credits list and the close button.
    EXPECT_EQ(GUIButtonManager::DeletionQueue().size(), 2u);
}

} // namespace
