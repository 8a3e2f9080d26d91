/*
 * These tests drive the scrolling list of life requests without drawing anything: how it takes its
 * rows from the request store, how touches and frames move it, and what happens to the rows that
 * are checked and accepted. Each test builds its own list over the same two rectangles, fills it
 * through Select or FillRows, then calls the touch handlers, Update or the checking methods
 * directly. The players, the request store, the purse and the frame time are global state, so the
 * fixture seeds the players and frame time before each test. Expected offsets and velocities are
 * worked out from the row height, the list height and a 16 ms frame.
 */
#include "game/dialogs/GameRequestControl.h"

#include "Engine/Platform/FrameTime.h"
#include "game/profile/GameRequest.h"
#include "game/profile/SocialTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using SocialTesting::SocialTest;

// A list 400 pixels high whose first row lies 10 pixels below its top; rows are 80 high.
constexpr Engine::Rect kList{100.0f, 100.0f, 500.0f, 500.0f};
constexpr Engine::Rect kRow{100.0f, 110.0f, 500.0f, 190.0f};
// The top of kRow less the top of kList, 110 - 100. It is both the offset of a list at rest at its
// start and the upper limit of scrolling.
constexpr float kTop = 10.0f;

// The user fbA with three friends; fbB and fbC installed as the social tests seed them.
class RequestList : public SocialTest
{
protected:
    // The base fixture goes first, because the player records are put into the profile it
    // prepares. Players::Load comes last, since it has to read the records just written.
    void SetUp() override
    {
        SocialTest::SetUp();
        savedDelta_ = Engine::FrameDeltaMs;
        // A release divides the dragged distance by the frame time, so a fixed value is needed for
        // the exact velocities expected below.
        Engine::FrameDeltaMs = 16.0f;
        PutPlayers("<UserPlayer>\n{\n   Id=fbA\n}\n<Player>\n{\n   Id=fbB\n}\n"
                   "<Player>\n{\n   Id=fbC\n}\n<Player>\n{\n   Id=fbD\n}\n");
        Players::Load();
    }

    void TearDown() override
    {
        Engine::FrameDeltaMs = savedDelta_;
        SocialTest::TearDown();
    }

    // Takes the player out of the installed list only. Request entries already built for that
    // friend stay, which gives the tests a row whose player is gone.
    static void Uninstall(const std::string& id)
    {
        auto& installed = Players::Installed;
        installed.erase(std::remove_if(installed.begin(), installed.end(),
                                       [&id](const auto& player) { return player->Id == id; }),
                        installed.end());
    }

    // The friends the rows are about, in row order.
    static std::vector<std::string> RowFriends(const GameRequestControl& list)
    {
        std::vector<std::string> friends;
        for (const GameRequestRow& row : list.Rows)
        {
            // The friend is the sender of an inbox message but the receiver of an outgoing
            // request; the other side is the user, fbA, in both cases.
            friends.push_back(list.IsInbox() ? row.Request->From : row.Request->To);
        }
        return friends;
    }

    static std::vector<bool> Checks(const GameRequestControl& list)
    {
        std::vector<bool> checks;
        for (const GameRequestRow& row : list.Rows)
        {
            checks.push_back(row.Checked);
        }
        return checks;
    }

    // The kind has to be set before Rebuild, which chooses its source by it. Rebuild also replaces
    // the rows and resets the scrolling, so FillRows and any offset a test wants come after this
    // call.
    static void Select(GameRequestControl& list, int kind)
    {
        list.ListKind = kind;
        list.Rebuild();
    }

    // Rows without requests: enough for the scrolling, which only counts them.
    static void FillRows(GameRequestControl& list, size_t count)
    {
        // RowFriends reads through each row's request, so it must not be used on a list filled
        // this way.
        list.Rows.assign(count, GameRequestRow{});
    }

private:
    float savedDelta_ = 16.0f;
};

// Kinds 0 and 1 give a row for each friend, kind 2 the messages received, and other kinds an empty
// list.
TEST_F(RequestList, RebuildTakesTheListOfItsKindAndStartsAtTheTop)
{
    RequestStore::BuildFriendEntries();
    RequestStore::Add(false, "m1", "fbC", "fbA", "sendlife");
    struct Case
    {
        int kind;
        std::vector<std::string> friends;
    };
    const Case cases[] = {
        {0, {"fbB", "fbC", "fbD"}},
        {1, {"fbB", "fbC", "fbD"}},
        {2, {"fbC"}},
        // The invite tab and any other kind show nothing, not the inbox.
        {3, {}},
        {-1, {}},
        {9, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        GameRequestControl list(nullptr, kList, kRow);
        // Every piece of state is dirtied first, so a field that Rebuild failed to reset would
        // show up. The seven stale rows matter most for the kinds that show nothing, which must
        // still clear them.
        list.ScrollOffset = -120.0f;
        list.ScrollFraction = 0.4f;
        list.Dragging = true;
        list.Moved = true;
        list.Rows.assign(7, GameRequestRow{});
        list.ListKind = c.kind;
        list.Rebuild();

        EXPECT_EQ(RowFriends(list), c.friends);
        for (const GameRequestRow& row : list.Rows)
        {
            EXPECT_EQ(row.Request->Type, c.kind == 1 ? "asklife" : "sendlife");
            EXPECT_FALSE(row.Checked);
            // The row size comes from the template rectangle: 500 - 100 wide and 190 - 110 high.
            EXPECT_EQ(row.Width, 400.0f);
            EXPECT_EQ(row.Height, 80.0f);
            EXPECT_TRUE(row.FirstText.empty() && row.SecondText.empty());
        }
        EXPECT_EQ(list.ScrollOffset, kTop);
        EXPECT_EQ(list.ScrollFraction, 0.0f);
        EXPECT_FALSE(list.Dragging);
        EXPECT_FALSE(list.Moved);
    }
}

TEST_F(RequestList, UpdatePlacesEachRowBelowTheLastAtTheOffset)
{
    GameRequestControl list(nullptr, kList, kRow);
    Select(list, 0);
    FillRows(list, 3);
    // Three rows take 240 of the 400 pixels, so ClampOffset would move this offset back to 10. The
    // rows are expected at 75, 155 and 235, which shows that Update leaves the offset of a resting
    // list as it is.
    list.ScrollOffset = -25.0f;
    list.Update();
    for (size_t index = 0; index < 3; ++index)
    {
        EXPECT_EQ(list.Rows[index].X, 100.0f);
        EXPECT_EQ(list.Rows[index].Y, 100.0f - 25.0f + 80.0f * static_cast<float>(index));
    }

    // A template authored bottom up still gives rows of its height.
    GameRequestControl upsideDown(nullptr, kList, {100.0f, 190.0f, 500.0f, 110.0f});
    FillRows(upsideDown, 2);
    upsideDown.Update();
    // Only the spacing is compared, because the top offset also depends on the template's top
    // edge, which differs here.
    EXPECT_EQ(upsideDown.Rows[1].Y - upsideDown.Rows[0].Y, 80.0f);
}

// The fraction is the distance from the top limit over the whole range: at -195 it is (10 + 195) /
// 410 = 0.5. Rows that fit in the list have no range, so whatever the offset was, it returns to
// the top limit with fraction 0.
TEST_F(RequestList, ClampOffsetKeepsTheOffsetInRangeAndComputesTheFraction)
{
    struct Case
    {
        const char* name;
        Engine::Rect row;
        size_t rows;
        float offset;
        float clamped;
        float fraction;
    };
    // Ten rows make 800 pixels: the lower limit is 400 - 800 = -400, 410 below the top limit.
    const Case cases[] = {
        {"empty", kRow, 0, -50.0f, kTop, 0.0f},
        {"fits exactly", kRow, 5, -50.0f, kTop, 0.0f},
        {"fits, pushed down", kRow, 2, 90.0f, kTop, 0.0f},
        {"taller, above the top", kRow, 10, 60.0f, kTop, 0.0f},
        {"taller, at the top", kRow, 10, kTop, kTop, 0.0f},
        {"taller, half way", kRow, 10, -195.0f, -195.0f, 0.5f},
        {"taller, at the bottom", kRow, 10, -400.0f, -400.0f, 1.0f},
        {"taller, below the bottom", kRow, 10, -900.0f, -400.0f, 1.0f},
        // 401 pixels of rows in 400 with no top limit: a range of one pixel counts as none.
        {"a pixel taller", {100.0f, 100.0f, 500.0f, 500.25f}, 1, -5.0f, -0.25f, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameRequestControl list(nullptr, kList, c.row);
        FillRows(list, c.rows);
        list.ScrollOffset = c.offset;
        list.ClampOffset();
        EXPECT_FLOAT_EQ(list.ScrollOffset, c.clamped);
        EXPECT_FLOAT_EQ(list.ScrollFraction, c.fraction);
    }
}

TEST_F(RequestList, ADragScrollsOnlyWhenItBeganInsideTheList)
{
    GameRequestControl list(nullptr, kList, kRow);
    Select(list, 0);
    FillRows(list, 10);

    // Begun above the list: nothing scrolls, and the events go on to the elements below.
    EXPECT_FALSE(list.OnTouchDown(300.0f, 99.0f));
    // The list remembers where the press fell, so this move must do nothing on its own account.
    // Its point is above the list too.
    EXPECT_FALSE(list.OnTouchMove(300.0f, 40.0f));
    EXPECT_FALSE(list.OnTouchUp(300.0f, 300.0f));
    EXPECT_FALSE(list.Dragging);
    EXPECT_EQ(list.ScrollOffset, kTop);
    EXPECT_EQ(list.Scroller.Velocity, 0.0f);

    // Begun on the edge, which counts as inside.
    EXPECT_FALSE(list.OnTouchDown(500.0f, 400.0f));
    EXPECT_TRUE(list.Dragging);
    EXPECT_FALSE(list.Moved);
    // Dragging begins with the press, but Moved waits for a real change of position.
    EXPECT_FALSE(list.OnTouchMove(500.0f, 400.0f));
    EXPECT_FALSE(list.Moved) << "a move to the same point is no move";
    // Only the vertical part scrolls: from 400 to 330 is 70 pixels up, and the 20 pixels sideways
    // have no effect on the offset.
    EXPECT_FALSE(list.OnTouchMove(480.0f, 330.0f));
    EXPECT_TRUE(list.Moved);
    EXPECT_EQ(list.ScrollOffset, kTop - 70.0f);
    // A move of 570 pixels down would take the offset from -60 to 510, so the clamp has to act
    // during the drag and not only after the release.
    list.OnTouchMove(480.0f, 900.0f);
    EXPECT_EQ(list.ScrollOffset, kTop) << "held at the top limit";
}

TEST_F(RequestList, AFlickDecaysFrameByFrameToRestAtALimit)
{
    GameRequestControl list(nullptr, kList, kRow);
    Select(list, 0);
    FillRows(list, 10);
    list.OnTouchDown(300.0f, 450.0f);
    for (const float y : {400.0f, 350.0f, 300.0f})
    {
        list.OnTouchMove(300.0f, y);
    }
    list.OnTouchUp(300.0f, 250.0f);
    EXPECT_FALSE(list.Dragging);
    // 200 pixels up over the samples, in a 16 ms frame, times 25.
    EXPECT_FLOAT_EQ(list.Scroller.Velocity, -200.0f / 16.0f * 25.0f);
    // The three moves scrolled 150 pixels. The last 50, between the final move and the release,
    // count towards the velocity but do not scroll the list.
    EXPECT_FLOAT_EQ(list.ScrollOffset, kTop - 150.0f);

    int frames = 0;
    // The frame cap turns a fling that never comes to rest into a failed check instead of an
    // endless loop.
    while (list.Scroller.Velocity != 0.0f && frames < 100)
    {
        list.Update();
        ++frames;
        // The starting velocity of -312.5 is more than the 260 pixels left between -140 and the
        // limit, so an overshoot is checked for after each frame.
        EXPECT_GE(list.ScrollOffset, -400.0f);
    }
    EXPECT_LT(frames, 100);
    EXPECT_EQ(list.ScrollOffset, -400.0f);
    EXPECT_EQ(list.ScrollFraction, 1.0f);

    // A flick down from the bottom rests at the top limit.
    list.OnTouchDown(300.0f, 200.0f);
    // The drag brings the offset from -400 to -340. With the release 60 pixels further on, the
    // velocity is 120 / 16 * 25 = 187.5, positive because the content now moves down.
    list.OnTouchMove(300.0f, 260.0f);
    list.OnTouchUp(300.0f, 320.0f);
    for (int frame = 0; frame < 100 && list.Scroller.Velocity != 0.0f; ++frame)
    {
        list.Update();
    }
    EXPECT_EQ(list.Scroller.Velocity, 0.0f);
    EXPECT_EQ(list.ScrollOffset, kTop);
    EXPECT_EQ(list.ScrollFraction, 0.0f);
}

TEST_F(RequestList, TheFlingMovesByItsVelocityOncePerFrameWhateverTheFrameTime)
{
    GameRequestControl list(nullptr, kList, kRow);
    Select(list, 0);
    FillRows(list, 10);
    list.ScrollOffset = -200.0f;
    list.OnTouchDown(300.0f, 300.0f);
    list.OnTouchUp(300.0f, 290.0f);
    ASSERT_LT(list.Scroller.Velocity, 0.0f);

    // Changed only after the release, whose velocity is computed with the 16 ms frame: -10 / 16 *
    // 25 = -15.625. Three such steps from -200 stay well short of the limit at -400, so the clamp
    // cannot disturb the comparison.
    Engine::FrameDeltaMs = 50.0f;
    for (int frame = 0; frame < 3; ++frame)
    {
        const float before = list.ScrollOffset;
        list.Update();
        EXPECT_FLOAT_EQ(list.ScrollOffset, before + list.Scroller.Velocity);
    }
}

TEST_F(RequestList, AReleaseOutsideEndsTheDragWithoutAFling)
{
    GameRequestControl list(nullptr, kList, kRow);
    Select(list, 0);
    FillRows(list, 10);
    list.OnTouchDown(300.0f, 450.0f);
    list.OnTouchMove(300.0f, 300.0f);
    // The list begins at y 100, so this point lies above it. The drag of 150 pixels would
    // otherwise have left a strong velocity.
    EXPECT_FALSE(list.OnTouchUp(300.0f, 40.0f));
    EXPECT_FALSE(list.Dragging);
    EXPECT_FALSE(list.Moved);
    EXPECT_EQ(list.Scroller.Velocity, 0.0f);

    // Later moves with the button held again do not scroll it.
    const float offset = list.ScrollOffset;
    list.OnTouchMove(300.0f, 200.0f);
    EXPECT_EQ(list.ScrollOffset, offset);
}

// A press on a check box reaches no element, so no drag begins; its release inside the list
// would fling with the samples of the last drag.
TEST_F(RequestList, AReleaseWithoutADragOfItsOwnDoesNotFling)
{
    GameRequestControl list(nullptr, kList, kRow);
    Select(list, 0);
    FillRows(list, 10);
    list.OnTouchDown(300.0f, 450.0f);
    list.OnTouchMove(300.0f, 250.0f);
    list.OnTouchUp(300.0f, 250.0f);
    // The first fling must run out before the stray release, or its remaining velocity could not
    // be told from a new one.
    for (int frame = 0; frame < 100 && list.Scroller.Velocity != 0.0f; ++frame)
    {
        list.Update();
    }
    const float offset = list.ScrollOffset;

    list.OnTouchUp(300.0f, 480.0f);
    EXPECT_EQ(list.Scroller.Velocity, 0.0f);
    list.Update();
    EXPECT_EQ(list.ScrollOffset, offset);
}

// The list never checks, toggles or accepts a row whose player has not installed the game; a
// release without a drag of its own does not fling
// (RequestList.AReleaseWithoutADragOfItsOwnDoesNotFling); a press toggles a row only when its check
// box lies wholly inside the list
// (MessagesSceneTest.ABoxScrolledOutOfTheListLeavesThePressToTheControlBelow).
TEST_F(RequestList, SendRowsToggleCheckAndAcceptOnlyWhileAllowedAndInstalled)
{
    RequestStore::BuildFriendEntries();
    // fbC's cool-down runs; fbD has left since the entries were built.
    Players::User->TouchRequestTimer("fbC", GameRequest::SendLife);
    Uninstall("fbD");
    GameRequestControl list(nullptr, kList, kRow);
    Select(list, 0);
    ASSERT_EQ(RowFriends(list), (std::vector<std::string>{"fbB", "fbC", "fbD"}));

    struct Toggle
    {
        unsigned index;
        // The row's new mark, which is why toggling row 0 twice gives true and then false. A
        // refused toggle also answers false, and so does an index past the last row.
        bool answer;
    };
    const Toggle toggles[] = {{0, true},  {0, false}, {1, false},
                              {2, false}, {3, false}, {99, false}};
    for (const Toggle& toggle : toggles)
    {
        EXPECT_EQ(list.ToggleRow(toggle.index), toggle.answer) << toggle.index;
    }
    EXPECT_EQ(Checks(list), (std::vector<bool>{false, false, false}));

    // A disabled row keeps the mark it had whatever the value.
    list.Rows[1].Checked = true;
    list.CheckAll(false);
    EXPECT_EQ(Checks(list), (std::vector<bool>{false, true, false}));
    list.CheckAll(true);
    EXPECT_EQ(Checks(list), (std::vector<bool>{true, true, false}));
    // Set by hand, as the list itself would refuse. Accepting now meets one row that may be sent,
    // one under its cool-down and one whose player is gone.
    list.Rows[2].Checked = true;

    list.AcceptChecked();
    // One call for three checked rows: only fbB gets a request. The number is the request's type,
    // 0 for a life sent and 1 for a life asked for.
    EXPECT_EQ(listener.calls, std::vector<std::string>{"RequestSent 0"});
    EXPECT_FALSE(Players::IsRequestAllowed("fbA", "fbB", GameRequest::SendLife));
    EXPECT_EQ(Players::User->FindRequestTimer("fbD", GameRequest::SendLife), nullptr);
    ASSERT_EQ(list.Rows.size(), 3u) << "send rows stay";
    // A row that was sent loses its mark, while the rows that were passed over keep theirs.
    EXPECT_EQ(Checks(list), (std::vector<bool>{false, true, true}));
    EXPECT_FALSE(list.IsRowEnabled(list.Rows[0])) << "now under its cool-down";
    EXPECT_EQ(list.ToggleRow(0), false);
    EXPECT_EQ(RequestStore::SendLifeEntries.size(), 3u);
}

// Cool-downs are kept per friend and type: the life already sent to fbB does not stop the user
// from asking fbB for one.
TEST_F(RequestList, AskRowsCoolDownByTheirOwnType)
{
    RequestStore::BuildFriendEntries();
    Players::User->TouchRequestTimer("fbB", GameRequest::SendLife);
    GameRequestControl list(nullptr, kList, kRow);
    Select(list, 1);
    list.CheckAll(true);
    EXPECT_EQ(Checks(list), (std::vector<bool>{true, true, true}));
    list.AcceptChecked();
    EXPECT_EQ(listener.calls, std::vector<std::string>(3, "RequestSent 1"));
    EXPECT_EQ(TheStatistics().SentRequests[GameRequest::AskLife], 3);
    for (const GameRequestRow& row : list.Rows)
    {
        EXPECT_FALSE(list.IsRowEnabled(row));
    }
}

TEST_F(RequestList, InboxRowsAreAlwaysEnabledAndLeaveWhenAccepted)
{
    const int32_t lives = Settings::Money[Settings::LivesPurse];
    RequestStore::Add(false, "m1", "fbB", "fbA", "sendlife");
    RequestStore::Add(false, "m2", "fbC", "fbA", "asklife");
    RequestStore::Add(false, "m3", "fbD", "fbA", "sendlife");
    RequestStore::Add(false, "m4", "fbB", "fbA", "sendlife");
    // A friend's cool-down does not hold back the friend's messages.
    Players::User->TouchRequestTimer("fbB", GameRequest::SendLife);
    Uninstall("fbD");
    GameRequestControl list(nullptr, kList, kRow);
    Select(list, 2);
    ASSERT_EQ(RowFriends(list), (std::vector<std::string>{"fbB", "fbC", "fbD", "fbB"}));

    EXPECT_TRUE(list.ToggleRow(0));
    EXPECT_FALSE(list.ToggleRow(2)) << "the sender is no longer installed";
    list.CheckAll(false);
    list.CheckAll(true);
    EXPECT_EQ(Checks(list), (std::vector<bool>{true, true, false, true}));
    // Takes the mark off m4 again, so that fbB has one accepted and one kept message. Accepting
    // must therefore remove rows by message and not by sender.
    list.ToggleRow(3);

    list.AcceptChecked();
    // Only m1 adds a life. m2 asks for one, and m3 and m4 are not checked.
    EXPECT_EQ(Settings::Money[Settings::LivesPurse], lives + 1);
    EXPECT_EQ(std::count(listener.calls.begin(), listener.calls.end(), "RequestSent 0"), 1)
        << "the ask is answered with a life";
    EXPECT_EQ(RowFriends(list), (std::vector<std::string>{"fbD", "fbB"}));
    EXPECT_EQ(Checks(list), (std::vector<bool>{false, false}));
    ASSERT_EQ(RequestStore::Inbox.size(), 2u);
    EXPECT_EQ(RequestStore::Inbox[0]->Id, "m3");
    EXPECT_EQ(RequestStore::Inbox[1]->Id, "m4");
    // A row points at the request the inbox owns, so after the removal the rows left must still
    // refer to the entries left in the store.
    EXPECT_EQ(list.Rows[1].Request, RequestStore::Inbox[1].get());
}

TEST_F(RequestList, AcceptingAFullyCheckedInboxEmptiesTheInboxAndTheList)
{
    const int32_t lives = Settings::Money[Settings::LivesPurse];
    // Neighbouring rows are all checked, so a loop that skipped the row after each removal would
    // leave some behind and add fewer than six lives.
    for (int index = 0; index < 6; ++index)
    {
        RequestStore::Add(false, "m" + std::to_string(index), index % 2 == 0 ? "fbB" : "fbC", "fbA",
                          "sendlife");
    }
    GameRequestControl list(nullptr, kList, kRow);
    Select(list, 2);
    list.CheckAll(true);
    list.AcceptChecked();
    EXPECT_TRUE(list.Rows.empty());
    EXPECT_TRUE(RequestStore::Inbox.empty());
    EXPECT_EQ(Settings::Money[Settings::LivesPurse], lives + 6);
    // With no rows left there is nothing to scroll, and the offset has to settle at the top limit.
    list.ClampOffset();
    EXPECT_EQ(list.ScrollOffset, kTop);
}

} // namespace
