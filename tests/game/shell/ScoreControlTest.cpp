/*
 * Drives a score counter of four digit slots with hand-fed frame times. SetValue or QueueDigit
 * puts target digits in a slot's Pending list, Advance spends the milliseconds that turn them into
 * Current, and ShownDigit gives the digit visible in mid-roll. Each test gets a new counter, so no
 * digits or timers carry over.
 */
#include "game/shell/ScoreControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

class ScoreControlTest : public testing::Test
{
protected:
    void SetUp() override { score.SetDigitRects(std::vector<Engine::Rect>(4)); }

    std::string Shown() const
    {
        std::string text;
        for (const ScoreControl::DigitSlot& slot : score.Slots)
        {
            text += static_cast<char>('0' + ScoreControl::ShownDigit(slot));
        }
        return text;
    }

    ScoreControl score{nullptr};
};

// The slots step one digit per 150 ms; the leading slot showing 0 takes its digit at once.
TEST_F(ScoreControlTest, JumpFrom0To1234RollsInFromTheRight)
{
    score.SetValue(1234);
    score.Advance(16.0f);
    EXPECT_EQ(score.Slots[0].Current, 1);
    EXPECT_EQ(score.Slots[3].Current, 0);
    for (int frame = 0; frame < 9; ++frame)
    {
        score.Advance(16.0f);
    }
    EXPECT_EQ(score.Slots[3].Current, 4) << "after 160 ms";
    EXPECT_EQ(Shown(), "1234");
}

TEST_F(ScoreControlTest, RollFrom8To2PassesThrough9And0And1)
{
    score.Slots[3].Current = 8;
    score.QueueDigit(score.Slots[3], 2);
    std::vector<int> seen;
    // Rolling goes upward and wraps after 9, so 8 to 2 takes four steps. Sampling ends at 140 ms;
    // the 2 arrives only when a full 150 ms has passed.
    for (float ms = 0.0f; ms < 150.0f; ms += 10.0f)
    {
        score.Slots[3].ElapsedMs = ms;
        const int digit = ScoreControl::ShownDigit(score.Slots[3]);
        if (seen.empty() || seen.back() != digit)
        {
            seen.push_back(digit);
        }
    }
    EXPECT_EQ(seen, (std::vector<int>{8, 9, 0, 1}));
    score.Slots[3].ElapsedMs = 0.0f;
    score.Advance(150.0f);
    EXPECT_EQ(score.Slots[3].Current, 2);
}

TEST_F(ScoreControlTest, AtMostTwoDigitsWaitAndTheNewestWins)
{
    ScoreControl::DigitSlot& last = score.Slots[3];
    // The last slot's queue goes {1}, {1, 2}, {1, 3}: the third value replaces the waiting 2, so
    // the roll never lags by more than two digits.
    score.SetValue(1);
    score.SetValue(2);
    score.SetValue(3);
    EXPECT_EQ(last.Pending, (std::vector<int>{1, 3}));
    // A digit equal to what already waits or shows is not queued again.
    ScoreControl::DigitSlot slot;
    score.QueueDigit(slot, 0);
    EXPECT_TRUE(slot.Pending.empty());
    score.QueueDigit(slot, 5);
    score.QueueDigit(slot, 5);
    EXPECT_EQ(slot.Pending, (std::vector<int>{5}));
}

} // namespace
