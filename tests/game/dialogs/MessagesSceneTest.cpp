// The messages dialog over the map with friends from a seeded "players.txt": the opening tab, tab
// changes, select-all, the rows' check boxes against the controls they may lie over once
// scrolled, the fitted names, the invite tab, and one set of controls per opening.

#include "game/dialogs/SocialDialogTestSupport.h"

#include "Engine/Animation/SpineAnimation.h"
#include "game/dialogs/GameRequestControl.h"
#include "game/dialogs/MessagesScene.h"
#include "game/profile/GameRequest.h"
#include "game/scenes/ButtonWithNonUniformText.h"
#include "game/scenes/StateButton.h"

#include <algorithm>

namespace
{

using SocialDialogTesting::SocialDialogTest;

// These tests drive the one shared messages scene from the outside: each sets its tab, opens it
// over the map, presses controls by click or by raw touch, and reads the outcome back from the
// request list's rows, the tab buttons and the visibility of the controls. The rows come from the
// seeded friends, the request store and the request timers, so a test prepares those before it
// opens the dialog. Because the scene is shared, a test that opens it repeatedly goes back to the
// map before each new opening.
class MessagesSceneTest : public SocialDialogTest
{
protected:
    void SetUp() override
    {
        SocialDialogTest::SetUp();
        SeedFriends({{"fbB", "Bea", "Lind", "4"}, {"fbC", "Carl", "Moss"}, {"fbD", "Dana", "Ray"}});
    }

    MessagesScene& Open(int tab)
    {
        MessagesScene& messages = TheMessagesScene();
        // The tab has to be set before the opening, because it decides which list the dialog
        // builds and which tab button starts on.
        messages.Tab = tab;
        return OpenOverMap(messages);
    }

    static std::vector<bool> Checks(const MessagesScene& messages)
    {
        // The result keeps the order of the rows, so one comparison checks the number of rows as
        // well as their states. A list without rows gives an empty vector.
        std::vector<bool> checks;
        for (const GameRequestRow& row : messages.RequestList->Rows)
        {
            checks.push_back(row.Checked);
        }
        return checks;
    }

    // The tab places whose buttons are on.
    static std::vector<int> PlacesOn(const MessagesScene& messages)
    {
        // Every place that is on is collected, not just the first, so comparing with a single
        // place also proves that the other tabs are off.
        std::vector<int> on;
        for (int place = 1; place <= MessagesScene::kPlaces; ++place)
        {
            // Places count from 1 and the buttons from 0: place 3 reads TabButtons[2].
            if (messages.TabButtons[static_cast<size_t>(place - 1)]->IsOn())
            {
                on.push_back(place);
            }
        }
        return on;
    }

    // The centre of row i's check box where the press lands.
    static Engine::Point RowBox(const MessagesScene& messages, size_t row)
    {
        // The layout holds one rect for the check box and the row's offset moves it into place.
        // The offset changes with scrolling, so the point has to be worked out after the last
        // scroll and not kept across one.
        return SceneRects::Centre(SceneRects::Moved(messages.GetControlRect("rect_checkbox_tap"),
                                                    messages.GetRowOffset(row)));
    }

    static void ScrollTo(MessagesScene& messages, float offset)
    {
        // The offset is written directly instead of through a drag, so the list stops exactly
        // where a test needs it. The update runs before a test reads the row positions or presses.
        messages.RequestList->ScrollOffset = offset;
        messages.RequestList->Update();
    }
};

TEST_F(MessagesSceneTest, OpensOnTheTabItIsGivenWithEveryEnabledRowChecked)
{
    // This request from fbC is the only one in the inbox and accounts for the single row expected
    // in the inbox case.
    RequestStore::Add(false, "m1", "fbC", "fbA", "asklife");
    // fbD's life went out a moment ago: that send row waits for its cool-down.
    Players::User->TouchRequestTimer("fbD", GameRequest::SendLife);
    struct Case
    {
        int tab;
        int place;
        const char* header;
        std::vector<bool> checks;
    };
    // Rows follow the seeding order fbB, fbC, fbD. The timer touched above is for sending lives,
    // so only the third row of the send list starts unchecked; the same friend can still be asked,
    // and the ask list has three checks.
    const Case cases[] = {
        {MessagesScene::SendTab, 2, "send", {true, true, false}},
        {MessagesScene::AskTab, 3, "ask", {true, true, true}},
        {MessagesScene::InboxTab, 1, "inbox", {true}},
        {MessagesScene::InviteTab, 4, "invite", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.header);
        MessagesScene& messages = Open(c.tab);
        ASSERT_NE(messages.RequestList, nullptr);
        EXPECT_EQ(PlacesOn(messages), std::vector<int>{c.place});
        EXPECT_EQ(messages.GetTabWord(), std::string(c.header));
        EXPECT_EQ(messages.RequestList->ListKind, c.tab);
        // The box is on even in the send case, where one row is unchecked: it holds the choice for
        // the enabled rows and is not worked out from the rows. It is also on in the invite case,
        // where it is hidden.
        EXPECT_TRUE(messages.SelectAllBox->IsOn());
        EXPECT_EQ(Checks(messages), c.checks);
        EXPECT_EQ(messages.GetTabTexture(c.place).ends_with("_hl"), true);
        const bool invite = c.tab == MessagesScene::InviteTab;
        // The invite tab swaps its controls: the select-all box and the all button give way to the
        // invite button, and the other three tabs show the reverse.
        EXPECT_EQ(messages.SelectAllBox->Visible, !invite);
        EXPECT_EQ(messages.AllButton->Visible, !invite);
        EXPECT_EQ(messages.InviteButton->Visible, invite);
        // Each case ends back on the map, so the next one is a real opening with its own tab and
        // not a change inside an open dialog.
        EXPECT_TRUE(messages.OnBack());
        EXPECT_EQ(Settle(), &map);
    }
}

TEST_F(MessagesSceneTest, ATabClickShowsItsListAndAClickOnTheShownTabChangesNothing)
{
    MessagesScene& messages = Open(MessagesScene::SendTab);
    // The friend's row unchecked by hand: only a rebuild would check it again.
    messages.RequestList->ToggleRow(0);
    // Index 1 is place 2, the send tab, which is the one already shown.
    const StateButton* send = messages.TabButtons[1];
    Click(send);
    EXPECT_EQ(messages.Tab, MessagesScene::SendTab);
    EXPECT_EQ(PlacesOn(messages), std::vector<int>{2}) << "the shown tab stays on";
    // Row 0 is still unchecked, which shows that the click on the shown tab did not build the list
    // again.
    EXPECT_EQ(Checks(messages), (std::vector<bool>{false, true, true}));

    struct Step
    {
        int place;
        int tab;
        size_t rows;
    };
    // The inbox is empty without a provider; the invite tab has no list.
    const Step steps[] = {{3, MessagesScene::AskTab, 3},
                          {1, MessagesScene::InboxTab, 0},
                          {4, MessagesScene::InviteTab, 0},
                          {2, MessagesScene::SendTab, 3}};
    // The walk ends on the send tab where it began. Its three checked rows then show that coming
    // back builds the list anew, since row 0 was unchecked by hand before the walk.
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.place);
        Click(messages.TabButtons[static_cast<size_t>(step.place - 1)]);
        EXPECT_EQ(messages.Tab, step.tab);
        EXPECT_EQ(PlacesOn(messages), std::vector<int>{step.place});
        EXPECT_EQ(messages.RequestList->ListKind, step.tab);
        // The vector has one true for each expected row, so this also checks the row count: 3 for
        // the ask list, and an empty vector for the inbox and the invite tab.
        EXPECT_EQ(Checks(messages), std::vector<bool>(step.rows, true));
        // The tab, the buttons and the list are checked straight after the click, but the
        // visibility of the bottom buttons is read only after a frame has run.
        Frame();
        const bool invite = step.tab == MessagesScene::InviteTab;
        EXPECT_EQ(messages.AllButton->Visible, !invite);
        EXPECT_EQ(messages.InviteButton->Visible, invite);
    }
    EXPECT_EQ(SceneManager::CurrentScene, &messages) << "no click closed the dialog";
}

TEST_F(MessagesSceneTest, SelectAllSetsEveryEnabledRowAndTheNextListFollowsIt)
{
    // The cool-down disables fbC's send row, the middle one, so it opens unchecked between two
    // checked rows.
    Players::User->TouchRequestTimer("fbC", GameRequest::SendLife);
    MessagesScene& messages = Open(MessagesScene::SendTab);
    EXPECT_EQ(Checks(messages), (std::vector<bool>{true, false, true}));
    // The check is set on the field itself to make the disabled row differ from what the
    // select-all click will write. Left at false, it would look the same whether the click skipped
    // it or cleared it.
    messages.RequestList->Rows[1].Checked = true;

    Click(messages.SelectAllBox);
    EXPECT_FALSE(messages.SelectAllBox->IsOn());
    EXPECT_EQ(Checks(messages), (std::vector<bool>{false, true, false})) << "disabled keeps its";
    // Index 2 is the ask tab. No cool-down applies to asking here, so its three rows are enabled,
    // and each new row takes its state from the select-all box, which is now off.
    Click(messages.TabButtons[2]);
    EXPECT_EQ(Checks(messages), (std::vector<bool>{false, false, false}));
    Click(messages.SelectAllBox);
    EXPECT_EQ(Checks(messages), (std::vector<bool>{true, true, true}));
}

TEST_F(MessagesSceneTest, AllSendsTheCheckedRowsWhichThenCoolDown)
{
    MessagesScene& messages = Open(MessagesScene::SendTab);
    // Unchecking row 1 leaves fbB and fbD to be sent to and fbC as the control case.
    messages.RequestList->ToggleRow(1);
    Click(messages.AllButton);
    // Rows that were sent stay in the list; the send shows in the timers checked below.
    EXPECT_EQ(messages.RequestList->Rows.size(), 3u);
    for (const char* friendId : {"fbB", "fbD"})
    {
        EXPECT_FALSE(Players::IsRequestAllowed("fbA", friendId, GameRequest::SendLife)) << friendId;
    }
    // The unchecked friend must not be put on a cool-down, so a life can still be sent to fbC.
    EXPECT_TRUE(Players::IsRequestAllowed("fbA", "fbC", GameRequest::SendLife));
    EXPECT_EQ(SceneManager::CurrentScene, &messages);
}

TEST_F(MessagesSceneTest, APressOnARowsVisibleBoxTogglesItWithoutADrag)
{
    MessagesScene& messages = Open(MessagesScene::SendTab);
    Frame();
    const Engine::Point box = RowBox(messages, 1);
    messages.OnTouchDown(box.x, box.y);
    // The box reacts to the press itself, before any release: row 1 goes from checked to
    // unchecked.
    EXPECT_EQ(Checks(messages), (std::vector<bool>{true, false, true}));
    EXPECT_FALSE(messages.RequestList->Dragging);
    messages.OnTouchUp(box.x, box.y);
    // The same values as after the press: the release must not toggle the row a second time, which
    // would check it again.
    EXPECT_EQ(Checks(messages), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(SceneManager::CurrentScene, &messages);
}

TEST_F(MessagesSceneTest, ABoxScrolledOutOfTheListLeavesThePressToTheControlBelow)
{
    // Eight friends fill more than the list: it scrolls.
    std::vector<std::vector<std::string>> friends;
    // The ids run from fbB to fbI, eight in all, and replace the three friends seeded in the
    // set-up.
    for (char id = 'B'; id <= 'I'; ++id)
    {
        friends.push_back({std::string("fb") + id, std::string(1, id) + "ea", "Lind"});
    }
    SeedFriends(friends);
    MessagesScene& messages = Open(MessagesScene::SendTab);
    Frame();

    // Row 0 scrolled up until its box lies on the select-all box above the list.
    const Engine::Rect selectAll = messages.SelectAllBox->GetNormalRect();
    const Engine::Point target = SceneRects::Centre(selectAll);
    // The offset changes by the distance between the two centres. With row 0's box at y 300 and
    // the select-all box at y 100, it drops by 200 and the two centres share one height.
    ScrollTo(messages, messages.RequestList->ScrollOffset - (RowBox(messages, 0).y - target.y));
    // Only the height was lined up, so this makes sure the moved box really covers the target.
    // Otherwise the click would reach the select-all box without any overlap and prove nothing.
    ASSERT_TRUE(RectContains(
        SceneRects::Moved(messages.GetControlRect("rect_checkbox_tap"), messages.GetRowOffset(0)),
        target));
    Click(target);
    EXPECT_FALSE(messages.SelectAllBox->IsOn()) << "the press reached the select-all box";
    // Eight unchecked rows come from the select-all click. Had row 0's box taken the press, only
    // that row would have changed.
    EXPECT_EQ(Checks(messages), std::vector<bool>(8, false));

    // A box only partly inside the list is not pressed either: the press starts a drag.
    Click(messages.SelectAllBox);
    const Engine::Rect clip = messages.GetControlRect("rect_clip");
    const Engine::Rect tap = messages.GetControlRect("rect_checkbox_tap");
    // Puts the top of row 0's box 10 above the top of the list's clip. With the clip at 200 and
    // the box at 230, the offset is 40 below TopLimit and the box's top lands at 190.
    ScrollTo(messages, messages.RequestList->TopLimit + (clip.y0 - 10.0f) - tap.y0);
    const Engine::Rect straddling = SceneRects::Moved(tap, messages.GetRowOffset(0));
    ASSERT_LT(straddling.y0, clip.y0);
    // The press goes 5 above the bottom of the box, in the part that is still inside the list, so
    // it is the box's cut-off top that rules it out and not the place of the press.
    const Engine::Point press{(straddling.x0 + straddling.x1) * 0.5f, straddling.y1 - 5.0f};
    messages.OnTouchDown(press.x, press.y);
    EXPECT_TRUE(messages.RequestList->Dragging);
    EXPECT_EQ(Checks(messages), std::vector<bool>(8, true));
    messages.OnTouchUp(press.x, press.y);
}

TEST_F(MessagesSceneTest, NamesAreFittedAgainstTheSampleAtOneScale)
{
    // Ten characters of the test font fill the sample's width.
    struct Case
    {
        const char* what;
        int tab;
        std::string first;
        std::string last;
        std::u16string firstText;
        std::u16string secondText;
    };
    // Names of 10 and 11 characters are kept whole, so one character over is tolerated. The longer
    // ones, such as the 17 of "Featherstonehaugh" or the 16 of "Bartholomew Lind", are cut to ten
    // characters and three dots.
    const Case cases[] = {
        {"short names", MessagesScene::SendTab, "Bea", "Lind", u"Bea", u"Lind"},
        {"as long as the sample", MessagesScene::AskTab, "Maximilian", "Lind", u"Maximilian",
         u"Lind"},
        {"only the last character over", MessagesScene::SendTab, "Maximiliane", "Lind",
         u"Maximiliane", u"Lind"},
        {"longer", MessagesScene::SendTab, "Bartholomew", "Featherstonehaugh", u"Bartholomew",
         u"Feathersto..."},
        {"inbox: the full name on one line", MessagesScene::InboxTab, "Bea", "Lind", u"Bea Lind",
         u""},
        {"inbox: a long full name", MessagesScene::InboxTab, "Bartholomew", "Lind",
         u"Bartholome...", u""},
        {"no last name", MessagesScene::SendTab, "Bea", "", u"Bea", u""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SeedFriends({{"fbB", c.first, c.last}});
        // Each case adds a request of its own; without the clearing, the inbox would keep those of
        // earlier cases and show more than the one row required below.
        RequestStore::Inbox.clear();
        RequestStore::Add(false, "m1", "fbB", "fbA", "sendlife");
        MessagesScene& messages = Open(c.tab);
        ASSERT_EQ(messages.RequestList->Rows.size(), 1u);
        const GameRequestRow& row = messages.RequestList->Rows[0];
        EXPECT_EQ(row.FirstText, c.firstText);
        EXPECT_EQ(row.SecondText, c.secondText);

        // The scale is the smallest of the lines' own, so no line is drawn wider than its rect.
        const Engine::Rect name = messages.GetControlRect("rect_name");
        // A start above the expected scales, so the first line that has text replaces it through
        // the minimum.
        float expected = 100.0f;
        for (const std::u16string& line : {c.firstText, c.secondText})
        {
            // A missing last name, or the unused second line in the inbox, has no say in the
            // scale.
            if (!line.empty())
            {
                // The scale is measured without the dots: "Feathersto..." counts as its ten
                // letters.
                std::u16string fitted =
                    line.ends_with(u"...") ? line.substr(0, line.size() - 3) : line;
                // The one tolerated extra character is left out of the measure too: "Maximiliane"
                // has 11 and is measured as "Maximilian".
                if (fitted.size() > 10)
                {
                    fitted.pop_back();
                }
                expected = std::min(expected, FitTextScale(fitted, name));
            }
        }
        EXPECT_FLOAT_EQ(messages.NameScale, expected);
        EXPECT_GT(messages.NameScale, 0.0f);
        messages.OnBack();
        Settle();
    }
}

TEST_F(MessagesSceneTest, TheInviteTabAsksThePlatformOnlyWhenOneExists)
{
    MessagesScene& messages = Open(MessagesScene::InviteTab);
    Frame();
    // With no platform attached, the click must have no effect: no box appears and the dialog
    // stays open.
    Click(messages.InviteButton);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(SceneManager::CurrentScene, &messages);

    AttachSocial();
    Click(messages.InviteButton);
    EXPECT_EQ(social, std::vector<std::string>{"invite"});
    // The hidden controls take no click.
    Click(messages.AllButton);
    Click(messages.SelectAllBox);
    // The box was on before, so a click that got through would have switched it off.
    EXPECT_TRUE(messages.SelectAllBox->IsOn());
}

TEST_F(MessagesSceneTest, EachOpeningHasOneSetOfControlsAndLeavingTakesThemAndTheCharacters)
{
    // The second round matters most: controls left over from the first opening would push the
    // counts below past their expected values.
    for (int opening = 0; opening < 2; ++opening)
    {
        SCOPED_TRACE(opening);
        MessagesScene& messages = Open(MessagesScene::AskTab);
        Frame();
        const auto& elements = GUIButtonManager::Elements();
        const auto owned = std::count_if(elements.begin(), elements.end(),
                                         [&](const std::unique_ptr<GUIElement>& element)
                                         { return element->OwnerScene == &messages; });
        // Close, four tabs, the select-all box, the list, the all and invite buttons.
        EXPECT_EQ(owned, 9);
        // Counted over the whole registry without asking for the owner, so a list left behind
        // under another owner would be found too.
        const auto lists = std::count_if(elements.begin(), elements.end(),
                                         [](const std::unique_ptr<GUIElement>& element)
                                         { return element->ControlId == 73; });
        EXPECT_EQ(lists, 1);
        // The pointers are kept in locals because the characters are looked at again after the
        // dialog has closed. The test relies on them outliving the opening.
        Engine::SpineAnimation* water = messages.WaterCharacter;
        Engine::SpineAnimation* air = messages.AirCharacter;
        ASSERT_NE(water, nullptr);
        ASSERT_NE(air, nullptr);
        EXPECT_TRUE(water->playing && air->playing);
        EXPECT_EQ(water->GetCurrentAnimationName(), "invite_friends");

        messages.OnBack();
        EXPECT_EQ(Settle(), &map);
        Frame();
        EXPECT_FALSE(water->playing || air->playing);
        // The scene must drop its own pointer as well, since the registry no longer holds an
        // element of this scene.
        EXPECT_EQ(messages.RequestList, nullptr);
        EXPECT_TRUE(std::none_of(GUIButtonManager::Elements().begin(),
                                 GUIButtonManager::Elements().end(),
                                 [&](const std::unique_ptr<GUIElement>& element)
                                 { return element->OwnerScene == &messages; }));
    }
}

} // namespace
