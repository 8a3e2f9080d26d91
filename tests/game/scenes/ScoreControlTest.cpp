#include "game/scenes/ScoreControl.h"

#include "Engine/Fonts/Font.h"
#include "Engine/Fonts/FontManager.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureManager.h"
#include "support/RecordingRenderer.h"

#include <gtest/gtest.h>

#include <memory>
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

// Ten digit glyphs on one page, as the counters' font has them.
std::string DigitFont()
{
    std::string text = "common lineHeight=20 base=16 scaleW=128 scaleH=64 pages=1\n"
                       "page id=0 file=\"digits_0.png\"\nchars count=10\n";
    for (int d = 0; d < 10; ++d)
    {
        text += "char id=" + std::to_string(48 + d) + " x=" + std::to_string(d * 10) +
                " y=0 width=9 height=14 xoffset=0 yoffset=2 xadvance=10 page=0\n";
    }
    return text;
}

// Every digit is drawn once: the batch flushed after them must not draw the last one again,
// nor what was collected for later before them.
TEST_F(ScoreControlTest, EachDigitIsDrawnOnce)
{
    Engine::Testing::RendererScope renderer;
    Engine::TextureManager::GetOrCreate("digits_0.png")->glId = 3;
    Engine::FontManager::Fonts.push_back(std::make_unique<Engine::Font>());
    Engine::FontManager::Fonts.back()->Load(DigitFont());
    Engine::FontManager::Loaded = true;
    Engine::FontManager::CurrentFont = 0;
    // A text collected for a later flush stays for it.
    Engine::FontManager::Current()->DrawText(u"7", {0.0f, 0.0f}, 1.0f, 1.0f, false, false, true);

    score.SetDigitRects(
        {Engine::Rect{0, 0, 20, 30}, Engine::Rect{20, 0, 40, 30}, Engine::Rect{40, 0, 60, 30}});
    score.SetValue(305);
    score.Advance(1000.0f);
    score.Draw();
    size_t quads = 0;
    for (const auto& draw : renderer.renderer.draws)
    {
        quads += draw.vertices.size() / 6;
    }
    EXPECT_EQ(quads, 3u) << "one quad per digit";
    Engine::FontManager::DeleteAll();
    Engine::TextureManager::StaticInit();
}

} // namespace
