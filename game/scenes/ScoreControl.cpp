/*
 * Shows a number as separate digits that roll to their new values. Update reads the score,
 * SetValue splits it into one digit per slot, and QueueDigit puts the changes in each slot's
 * queue. Advance moves the queues on by the frame time, and Draw asks ShownDigit for the digit
 * between the old and the next one.
 */
#include "game/scenes/ScoreControl.h"

#include "Engine/Fonts/FontManager.h"
#include "Engine/Platform/FrameTime.h"
#include "game/scenes/GUIControl.h"
#include "game/values/ControlId.h"

#include <cmath>
#include <utility>

ScoreControl::ScoreControl(BaseScene* ownerScene, std::function<int32_t()> score)
    : GUIElement(ControlId::ScoreControl, ownerScene, true), Score(std::move(score))
{
}

void ScoreControl::SetDigitRects(const std::vector<Engine::Rect>& rects)
{
    // Slots are added but not removed, and existing ones keep their digit and queue.
    if (Slots.size() < rects.size())
    {
        Slots.resize(rects.size());
    }
    for (size_t i = 0; i < rects.size(); ++i)
    {
        Slots[i].Rect = rects[i];
    }
}

void ScoreControl::Update()
{
    // Calling an empty std::function would throw, so the value then stays as it is.
    if (Score)
    {
        SetValue(Score());
    }
    Advance(Engine::FrameDeltaMs);
}

void ScoreControl::SetValue(int value)
{
    if (value == Value)
    {
        return;
    }
    // Digits are taken from the right: with three slots, 45 queues 5, 4 and 0.
    int rest = value;
    for (size_t i = Slots.size(); i-- > 0;)
    {
        QueueDigit(Slots[i], rest % 10);
        rest /= 10;
    }
    Value = value;
}

void ScoreControl::Advance(float ms)
{
    for (size_t i = 0; i < Slots.size(); ++i)
    {
        DigitSlot& slot = Slots[i];
        if (slot.Pending.empty())
        {
            continue;
        }
        slot.ElapsedMs += ms;
        // A leading slot that shows 0 takes its digit at once.
        if (slot.ElapsedMs >= kRollMs || (i == 0 && slot.Current == 0))
        {
            // Time beyond the roll is dropped, so one call takes at most one digit per slot.
            slot.ElapsedMs = 0.0f;
            slot.Current = slot.Pending.front();
            slot.Pending.erase(slot.Pending.begin());
        }
    }
}

void ScoreControl::QueueDigit(DigitSlot& slot, int digit) const
{
    std::vector<int>& pending = slot.Pending;
    if (pending.empty())
    {
        if (digit != slot.Current)
        {
            pending.push_back(digit);
        }
    }
    else if (pending.size() == 1)
    {
        if (digit != pending.front())
        {
            pending.push_back(digit);
        }
    }
    else
    {
        // The front digit is already rolling and stays; only the waiting one is replaced. With 3
        // rolling and 5 waiting, a new 7 leaves 3, 7.
        pending.back() = digit;
    }
}

int ScoreControl::ShownDigit(const DigitSlot& slot)
{
    const int c = slot.Current;
    // The queue can hold the same digit twice, as when 3, 5 becomes 3, 3; the second one then
    // stands still for its period.
    if (slot.Pending.empty() || slot.Pending.front() == c)
    {
        return c;
    }
    const int t = slot.Pending.front();
    // A smaller digit is reached through 9 and 0. From 8 to 2 the target is 12; after 75 of 150 ms
    // the roll is at 10, shown as 0.
    const int target = c < t ? t : t + 10;
    const float rolled = static_cast<float>(target - c) * slot.ElapsedMs / kRollMs + c;
    return static_cast<int>(std::trunc(rolled)) % 10;
}

void ScoreControl::DrawDigit(const DigitSlot& slot) const
{
    const std::u16string digit(1, static_cast<char16_t>(u'0' + ShownDigit(slot)));
    DrawTextFittedToSample(digit, u"0", slot.Rect);
}

void ScoreControl::Draw()
{
    // Each digit draws itself; with glyph batching on, the deferred batch is reset around them so
    // that nothing collected before is drawn with the digits, and no digit is drawn twice.
    const bool batching = Engine::FontManager::Loaded;
    if (batching)
    {
        Engine::FontManager::ClearCurrentBatches();
    }
    for (const DigitSlot& slot : Slots)
    {
        ApplyTextStyle(0, Color, OutlineOffset > 0.0f, OutlineColor, OutlineOffset);
        DrawDigit(slot);
    }
    if (batching)
    {
        if (Engine::Font* font = Engine::FontManager::Current())
        {
            font->FlushBatches(Engine::FontBatch::Deferred);
        }
    }
}
