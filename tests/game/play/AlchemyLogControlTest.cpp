/*
 * These tests drive an AlchemyLogControl through its rebuild, touch and update calls and check its
 * rows, scroll offset, scroll bar and fling velocity. A rebuild turns the keys in the shared
 * AlchemyLog::LoggedKeys into rows, so each test fills that log first and then calls Rebuild.
 * Touches move the scroll offset at once, while Update positions the rows and carries a fling on
 * after the release. The log and the frame time are global state, which the fixture sets before
 * each test and puts back afterwards.
 */
#include "game/play/AlchemyPieceTestSupport.h"

#include "Engine/Platform/FrameTime.h"
#include "game/play/AlchemyLog.h"
#include "game/play/AlchemyLogControl.h"
#include "game/values/ControlId.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using namespace AlchemyTesting;

// fire + fire = water shows; water + water = fire is hidden; fire + water = fire shows.
constexpr const char* kReactions = R"(
<Reaction>
{
   Element=water
   Chain={ fire, fire }
}
<Reaction>
{
   Element=fire
   Chain={ water, water }
   UnlockLevel=10000
}
<Reaction>
{
   Element=fire
   Chain={ fire, water }
   UnlockLevel=4
}
)";

// A list 400 high; rows 100 high, the first 10 below the list's top.
const Engine::Rect kList{20, 100, 420, 500};
const Engine::Rect kRow{20, 110, 420, 210};

// Loads the three reactions above and fixes the frame time, so that keys resolve to known rows and
// velocities can be worked out by hand.
class AlchemyLogControlTest : public AlchemyPieceTest
{
protected:
    void SetUp() override
    {
        AlchemyPieceTest::SetUp();
        AlchemyData::LoadText(kReactions);
        AlchemyLog::Reset();
        // The frame time is global, so the old value is kept for TearDown. At a fixed 16 ms, a
        // drag's release velocity no longer depends on the real clock.
        savedDelta = Engine::FrameDeltaMs;
        Engine::FrameDeltaMs = 16.0f;
    }

    void TearDown() override
    {
        // Undoes SetUp in reverse, with the base fixture last, so that neither the log nor the
        // frame time leaks into the next test.
        Engine::FrameDeltaMs = savedDelta;
        AlchemyLog::Reset();
        AlchemyPieceTest::TearDown();
    }

    // A list of that many shown rows.
    static void Fill(AlchemyLogControl& list, size_t rows)
    {
        // Key 1001 is fire + fire, which is shown, so each copy yields a row; repeated keys are
        // not merged. A failed assertion here leaves only this helper, and the calling test runs
        // on.
        AlchemyLog::LoggedKeys.assign(rows, 1001);
        list.Rebuild();
        ASSERT_EQ(list.Rows.size(), rows);
    }

    // Presses at the first point, moves through the others and releases at the last. It needs at
    // least one point. No Update is called, so the offset afterwards comes from the drag alone and
    // the fling has not moved it yet.
    static void Drag(AlchemyLogControl& list, const std::vector<Engine::Point>& points)
    {
        EXPECT_FALSE(list.OnTouchDown(points.front().x, points.front().y));
        for (size_t i = 1; i < points.size(); ++i)
        {
            EXPECT_FALSE(list.OnTouchMove(points[i].x, points[i].y));
        }
        EXPECT_FALSE(list.OnTouchUp(points.back().x, points.back().y));
    }

    float savedDelta = 0.0f;
};

TEST_F(AlchemyLogControlTest, IsAListThatNeverTakesThePressAndStartsAtItsTop)
{
    AlchemyLogControl list(nullptr, kList, kRow);
    EXPECT_EQ(list.ControlId, 70);
    EXPECT_EQ(list.ControlId, ControlId::AlchemyLogControl);
    EXPECT_FALSE(list.RemoveOnPress);
    EXPECT_TRUE(list.Visible);
    EXPECT_EQ(list.DrawLayer, 0);
    EXPECT_TRUE(list.Rows.empty());
    // The first row's top less the list's top: 110 - 100 = 10. Offsets count from the list's top,
    // so a list at rest has this value and not zero.
    EXPECT_FLOAT_EQ(list.ScrollStart, 10.0f);
    EXPECT_FLOAT_EQ(list.ScrollOffset, 10.0f);
    EXPECT_FLOAT_EQ(list.Scroller.Factor, 25.0f);
    EXPECT_FLOAT_EQ(list.Scroller.Cap, 10.0f);
}

// The log lists only reactions whose ingredients exist and that open by level 9999, while the saved
// log keeps every key. A release after a press outside the list does not fling it
// (AlchemyLogControlTest.OnlyADragThatStartsInTheListScrolls).
TEST_F(AlchemyLogControlTest, RowsFollowTheLogAndLeaveOutKeysThatNameNothingShown)
{
    // A key is the first element's id times 1000 plus the second's, so 1002 is fire + water. Of
    // these twelve keys only 1002, 1001 and the last 1002 give rows, in log order and with the
    // duplicate kept. The smallest int is written as a subtraction because its digits alone do not
    // fit an int.
    AlchemyLog::LoggedKeys = {
        1002,
        // Hidden reaction, element 0, unknown elements, no reaction, out of every range.
        2002,
        1,
        5,
        1003,
        3001,
        -5,
        99999999,
        -2147483647 - 1,
        2147483647,
        1001,
        1002,
    };
    AlchemyLogControl list(nullptr, kList, kRow);
    list.Rebuild();
    struct Expected
    {
        int32_t a;
        int32_t b;
        int32_t result;
    };
    const Expected rows[] = {
        {PieceFire, PieceWater, PieceFire},
        {PieceFire, PieceFire, PieceWater},
        {PieceFire, PieceWater, PieceFire},
    };
    // Fatal, because the loop below indexes the list's rows by the expected count.
    ASSERT_EQ(list.Rows.size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i)
    {
        SCOPED_TRACE(i);
        const AlchemyLogRow& row = list.Rows[i];
        ASSERT_TRUE(row.A && row.B && row.R);
        EXPECT_EQ(row.A->Element->Id, rows[i].a);
        EXPECT_EQ(row.B->Element->Id, rows[i].b);
        EXPECT_EQ(row.R->Element->Id, rows[i].result);
        for (const AlchemyElement* piece : {row.A.get(), row.B.get(), row.R.get()})
        {
            EXPECT_EQ(piece->Count, 1);
        }
        EXPECT_FLOAT_EQ(row.Size.x, 400.0f);
        EXPECT_FLOAT_EQ(row.Size.y, 100.0f);
    }
    // The saved log is not the list's to change.
    EXPECT_EQ(AlchemyLog::LoggedKeys.size(), 12u);

    // Positions are checked only after an Update, which lays the rows out from the current offset:
    // 110, 210 and 310 here.
    list.Update();
    for (size_t i = 0; i < list.Rows.size(); ++i)
    {
        EXPECT_FLOAT_EQ(list.Rows[i].Position.x, 20.0f);
        EXPECT_FLOAT_EQ(list.Rows[i].Position.y, 110.0f + 100.0f * static_cast<float>(i));
    }
}

TEST_F(AlchemyLogControlTest, ARebuildEmptiesTheOldRowsAndReturnsToTheTop)
{
    AlchemyLogControl list(nullptr, kList, kRow);
    Fill(list, 10);
    // Dragging 200 upward takes the offset from 10 to -190, so the rebuild has a scrolled list to
    // reset.
    Drag(list, {{100, 400}, {100, 200}});
    ASSERT_LT(list.ScrollOffset, 0.0f);
    AlchemyLog::LoggedKeys = {1002};
    list.Rebuild();
    EXPECT_EQ(list.Rows.size(), 1u);
    EXPECT_FLOAT_EQ(list.ScrollOffset, list.ScrollStart);
    EXPECT_FLOAT_EQ(list.ScrollBarPosition, 0.0f);
    EXPECT_FALSE(list.DragActive);
    EXPECT_FALSE(list.Moved);
}

TEST_F(AlchemyLogControlTest, TheScrollRangeCountsAFifthOfARowMore)
{
    // The lowest offset is the list's height less the content: ten rows give 400 - 1020 = -620.
    // The bar is the share of the range covered, so an offset of -290 gives (10 + 290) / (10 +
    // 620) = 300 / 630.
    struct Case
    {
        const char* what;
        size_t rows;
        // The list dragged by this much (negative: upward).
        float drag;
        float offset;
        float bar;
        // Counts whole rows only, without the extra fifth: four rows make exactly 400 and do not
        // overflow, though their content of 420 still lets them scroll to -20.
        bool overflows;
    };
    // Content = 100 x (rows + 0.2) against the list's 400; the top offset is 10.
    const Case cases[] = {
        {"no rows", 0, -300.0f, 10.0f, 0.0f, false},
        {"no rows pulled down", 0, 300.0f, 10.0f, 0.0f, false},
        {"three rows fit", 3, -300.0f, 10.0f, 0.0f, false},
        {"four rows just fit, yet scroll a little", 4, -300.0f, -20.0f, 1.0f, false},
        {"four rows pulled below their top", 4, 150.0f, 10.0f, 0.0f, false},
        {"ten rows, partly", 10, -300.0f, -290.0f, 300.0f / 630.0f, true},
        {"ten rows, to the last", 10, -900.0f, -620.0f, 1.0f, true},
        {"ten rows pulled below their top", 10, 250.0f, 10.0f, 0.0f, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AlchemyLogControl list(nullptr, kList, kRow);
        Fill(list, c.rows);
        // The drag goes in two halves and may end far outside the list, as -900 does at y = -600;
        // only the press has to be inside.
        Drag(list, {{200, 300}, {200, 300 + c.drag / 2}, {200, 300 + c.drag}});
        EXPECT_NEAR(list.ScrollOffset, c.offset, 1e-3f);
        EXPECT_NEAR(list.ScrollBarPosition, c.bar, 1e-5f);
        EXPECT_EQ(list.Overflows(), c.overflows);
    }
}

TEST_F(AlchemyLogControlTest, OnlyADragThatStartsInTheListScrolls)
{
    // Presses on the list's edges count as inside, and one pixel beyond them as outside.
    struct Case
    {
        const char* what;
        Engine::Point press;
        bool scrolls;
    };
    const Case cases[] = {
        {"inside", {200, 300}, true},
        {"on the list's top left corner", {20, 100}, true},
        {"on its bottom right corner", {420, 500}, true},
        {"above the list", {200, 99}, false},
        {"right of the list", {421, 300}, false},
        {"below the list", {200, 501}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AlchemyLogControl list(nullptr, kList, kRow);
        Fill(list, 10);
        EXPECT_FALSE(list.OnTouchDown(c.press.x, c.press.y));
        EXPECT_EQ(list.DragActive, c.scrolls);
        EXPECT_FALSE(list.OnTouchMove(200, c.press.y - 60));
        EXPECT_EQ(list.Moved, c.scrolls);
        // A drag of 60 upward takes the offset from 10 to -50.
        EXPECT_FLOAT_EQ(list.ScrollOffset, c.scrolls ? -50.0f : 10.0f);
        EXPECT_FALSE(list.OnTouchUp(200, c.press.y - 60));
        EXPECT_FALSE(list.DragActive);
        EXPECT_FALSE(list.Moved);
        // A move after the release scrolls nothing.
        const float offset = list.ScrollOffset;
        EXPECT_FALSE(list.OnTouchMove(200, c.press.y - 160));
        EXPECT_FLOAT_EQ(list.ScrollOffset, offset);
        // Nor does the release fling a list that was not dragged.
        EXPECT_EQ(list.Scroller.Velocity != 0.0f, c.scrolls);
        // Runs only for presses outside the list; after a real drag the fling would rightly move
        // the offset.
        for (int frame = 0; frame < 5 && !c.scrolls; ++frame)
        {
            list.Update();
            EXPECT_FLOAT_EQ(list.ScrollOffset, 10.0f);
        }
    }
}

TEST_F(AlchemyLogControlTest, AMoveToTheSamePointIsNoMove)
{
    AlchemyLogControl list(nullptr, kList, kRow);
    Fill(list, 10);
    list.OnTouchDown(200, 300);
    list.OnTouchMove(200, 300);
    EXPECT_FALSE(list.Moved);
    // The still move adds no sample, so it cannot dilute the velocity worked out at the release.
    EXPECT_EQ(list.Scroller.Samples.size(), 1u);
    // Sideways only: a move, though the list stays.
    list.OnTouchMove(250, 300);
    EXPECT_TRUE(list.Moved);
    EXPECT_FLOAT_EQ(list.ScrollOffset, 10.0f);
}

TEST_F(AlchemyLogControlTest, AFlingKeepsMovingAndSlowsDownUntilItStops)
{
    AlchemyLogControl list(nullptr, kList, kRow);
    Fill(list, 40);
    // 30 pixels upward over the last samples: -30 / 16 ms x 25.
    Drag(list, {{200, 400}, {200, 390}, {200, 380}, {200, 370}});
    ASSERT_FLOAT_EQ(list.Scroller.Velocity, -30.0f / 16.0f * 25.0f);
    float offset = list.ScrollOffset;
    // An upward fling has a negative velocity, so it is negated to compare plain speeds.
    float speed = -list.Scroller.Velocity;
    int frames = 0;
    // The frame limit keeps a fling that never decays to zero from hanging the test; the check
    // after the loop reports it.
    for (; list.Scroller.Velocity != 0.0f && frames < 1000; ++frames)
    {
        list.Update();
        // The frame whose decay stops the fling moves no more.
        if (list.Scroller.Velocity != 0.0f)
        {
            EXPECT_LT(list.ScrollOffset, offset) << "frame " << frames;
        }
        EXPECT_LT(-list.Scroller.Velocity, speed) << "frame " << frames;
        offset = list.ScrollOffset;
        speed = -list.Scroller.Velocity;
    }
    EXPECT_GT(frames, 3);
    EXPECT_LT(frames, 1000) << "the fling never stops";
    // Forty rows make 4020 of content, so the end lies at -3620. Stopping short of it shows that
    // the decay ended the fling and not the end of the list.
    EXPECT_GT(list.ScrollOffset, 400.0f - 4020.0f) << "stopped before the last row";
    list.Update();
    EXPECT_FLOAT_EQ(list.ScrollOffset, offset);
    EXPECT_FLOAT_EQ(list.Rows[0].Position.y, 100.0f + offset);
}

TEST_F(AlchemyLogControlTest, AFlingStopsAtTheLastRow)
{
    AlchemyLogControl list(nullptr, kList, kRow);
    Fill(list, 6);
    // The drag leaves the offset at 10 - 200 = -190, only 30 short of the end at 400 - 620 = -220,
    // so the fling must run into the limit.
    Drag(list, {{200, 400}, {200, 300}, {200, 200}});
    for (int frame = 0; frame < 100 && list.Scroller.Velocity != 0.0f; ++frame)
    {
        list.Update();
        EXPECT_GE(list.ScrollOffset, 400.0f - 620.0f);
    }
    EXPECT_FLOAT_EQ(list.ScrollOffset, 400.0f - 620.0f);
    EXPECT_FLOAT_EQ(list.ScrollBarPosition, 1.0f);
}

TEST_F(AlchemyLogControlTest, NewRectsKeepTheRowsAndGiveThemTheirSize)
{
    AlchemyLogControl list(nullptr, kList, kRow);
    Fill(list, 3);
    // Kept to show by its address that SetRect resizes the existing rows and does not build new
    // pieces.
    const AlchemyElement* first = list.Rows[0].A.get();
    list.SetRect({0, 50, 200, 250}, {0, 60, 200, 110});
    EXPECT_EQ(list.Rows.size(), 3u);
    EXPECT_EQ(list.Rows[0].A.get(), first);
    EXPECT_FLOAT_EQ(list.ScrollStart, 10.0f);
    for (const AlchemyLogRow& row : list.Rows)
    {
        EXPECT_FLOAT_EQ(row.Size.x, 200.0f);
        EXPECT_FLOAT_EQ(row.Size.y, 50.0f);
    }
    list.Update();
    // The new list's top, the start offset and two rows of the new height of 50: 50 + 10 + 100 =
    // 160.
    EXPECT_FLOAT_EQ(list.Rows[2].Position.y, 50.0f + 10.0f + 100.0f);
}

} // namespace
