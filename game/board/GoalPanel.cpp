/*
 * Lays out and draws the level's goals: an icon for each, with a counter while the goal is open
 * and a tick once it is reached. AddRects supplies the slots beforehand, and goal i uses entry i
 * of each list. With fewer goals than slots, a centred panel moves everything by one common
 * origin, which icons, counters and ticks must share to stay together. The goals are read from the
 * level description at each draw, so nothing here has to be told of progress.
 */
#include "game/board/GoalPanel.h"

#include "Engine/Core/StringUtils.h"
#include "Engine/Fonts/FontManager.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/TextureManager.h"
#include "Engine/Strings/StringTable.h"
#include "game/board/LevelDesc.h"
#include "game/scenes/GUIControl.h"
#include "game/scenes/GameAnimations.h"

#include <algorithm>
#include <string>

namespace
{

constexpr float kElementIconShare = 0.9f;
constexpr float kOutlineSize = 5.0f;
constexpr Engine::Rect kFullUV{0.0f, 0.0f, 1.0f, 1.0f};
// The sample the counts are fitted to, so that their size does not change with the digits.
constexpr const char16_t* kCounterSample = u"000000";

Engine::Point Centre(const Engine::Rect& r)
{
    return {(r.x0 + r.x1) * 0.5f, (r.y0 + r.y1) * 0.5f};
}

Engine::Rect Moved(const Engine::Rect& r, const Engine::Point& by)
{
    return {r.x0 + by.x, r.y0 + by.y, r.x1 + by.x, r.y1 + by.y};
}

// Shrinks about the centre: a width of 100 with a share of 0.9 becomes 90, 5 less on each side.
Engine::Rect Shrunk(const Engine::Rect& r, float share)
{
    const Engine::Point c = Centre(r);
    const float hw = (r.x1 - r.x0) * share * 0.5f;
    const float hh = (r.y1 - r.y0) * share * 0.5f;
    return {c.x - hw, c.y - hh, c.x + hw, c.y + hh};
}

void DrawQuad(const Engine::Rect& r, const Engine::Rect& uv, const Engine::Color tint[4])
{
    const float z = Engine::Graphics::kDepth;
    Engine::Graphics::DrawQuad({r.x0, r.y0, z}, {r.x1, r.y0, z}, {r.x0, r.y1, z}, {r.x1, r.y1, z},
                               uv, tint[0], tint[1], tint[2], tint[3]);
}

} // namespace

std::u16string GoalPanel::CounterText(const LevelGoal& goal)
{
    // An alchemy goal shows the localised name of its element instead of a number.
    if (TheLevelDesc.Mode == LevelMode::Alchemy)
    {
        return Engine::StringTable::Get("ae_" +
                                        LevelDesc::Listener().AlchemyElementName(goal.GoalExtra));
    }
    // What is left to do: a target of 10 with 4 done shows 6. Draw asks only while the current
    // count is below the target, so the number is above 0.
    return Engine::Utf8ToWide(std::to_string(goal.GoalTarget - goal.GoalCurrent));
}

// The three lists grow together so that one index means the same slot in each.
void GoalPanel::AddRects(const Engine::Rect& icon, const Engine::Rect& counter,
                         const Engine::Rect& tick)
{
    IconRects.push_back(icon);
    CounterRects.push_back(counter);
    TickRects.push_back(tick);
}

Engine::Point GoalPanel::GetOrigin(size_t n) const
{
    // A full panel needs no shift. Past this check there are more slots than goals, so the slots
    // read for two and three goals exist.
    if (!Centred || n >= IconRects.size())
    {
        return {};
    }
    // The rule of one goal reads the third slot, which a two-slot panel lacks.
    const auto c = [&](size_t k) { return Centre(IconRects[k]); };
    const auto between = [&](size_t a, size_t b) {
        return Engine::Point{(c(a).x + c(b).x) * 0.5f, (c(a).y + c(b).y) * 0.5f};
    };
    const auto minus = [](const Engine::Point& a, const Engine::Point& b) {
        return Engine::Point{a.x - b.x, a.y - b.y};
    };
    // The shifts centre the goals on four evenly spaced slots. With centres at x 0, 100, 200 and
    // 300, the middle is 150. One goal moves by 150; two move by 100 and stand at 100 and 200;
    // three move by 50 and stand at 50, 150 and 250.
    switch (n)
    {
    case 1:
        return IconRects.size() > 2 ? minus(between(1, 2), c(0)) : Engine::Point{};
    case 2:
        return minus(c(1), c(0));
    case 3:
        return minus(between(1, 2), c(1));
    default:
        return {};
    }
}

// Moves all slots, also those without a goal; it is for the caller to stop at n.
void GoalPanel::LayoutRects(size_t n, std::vector<Engine::Rect>& out) const
{
    const Engine::Point origin = GetOrigin(n);
    out.clear();
    for (const Engine::Rect& rect : IconRects)
    {
        out.push_back(Moved(rect, origin));
    }
}

void GoalPanel::SetCounterTextStyle(float alpha)
{
    // Only the opacity varies; it goes to the text and its outline alike, so both fade together.
    ApplyTextStyle(0, {1.0f, 1.0f, 1.0f, alpha}, true,
                   {130.0f / 255.0f, 50.0f / 255.0f, 0.0f, alpha}, kOutlineSize);
}

void GoalPanel::Draw(const Engine::Color tint[4]) const
{
    const std::vector<LevelGoal>& goals = TheLevelDesc.Goals.Items;
    const size_t n = goals.size();
    std::vector<Engine::Rect> icons;
    LayoutRects(n, icons);
    const Engine::Point origin = GetOrigin(n);
    if (Engine::FontManager::Loaded)
    {
        // Drops text left over from earlier drawing, which the flush at the end would otherwise
        // draw with the counters.
        Engine::FontManager::ClearCurrentBatches();
    }
    // Goals beyond the last slot are not drawn.
    for (size_t i = 0; i < n && i < icons.size(); ++i)
    {
        const LevelGoal& goal = goals[i];
        // A goal with a GoalExtra takes its icon from the alchemy elements, drawn a little smaller
        // than the slot; the others use the picture named after the goal.
        const bool element = goal.GoalExtra != 0;
        const Engine::Rect icon = element ? Shrunk(icons[i], kElementIconShare) : icons[i];
        Engine::Rect uv = kFullUV;
        Engine::Graphics::BindTexture(
            element ? GameAnimations::GetElementTexture(
                          LevelDesc::Listener().AlchemyElementName(goal.GoalExtra), uv)
                    : Engine::TextureManager::GetTexture(goal.GoalName + ".png"));
        DrawQuad(icon, uv, tint);

        if (goal.GoalCurrent < goal.GoalTarget && i < CounterRects.size())
        {
            // The counter follows the opacity of the first corner only; the tint's colours do not
            // reach the text.
            SetCounterTextStyle(tint[0].a);
            const Engine::Rect& counter = CounterRects[i];
            const std::u16string text = CounterText(goal);
            const float scale = FitTextScale(kCounterSample, counter);
            Engine::Font* font = Engine::FontManager::Current();
            if (font != nullptr && scale > 0.0f)
            {
                const Engine::Point at = Centre(counter);
                // The counter's own rectangle is unshifted, so the origin is added here, as
                // LayoutRects did for the icons.
                font->DrawText(text, {at.x + origin.x, at.y + origin.y}, scale, scale, true, true,
                               true);
            }
        }
        else if (i < TickRects.size())
        {
            Engine::Graphics::BindTexture(Engine::TextureManager::GetTexture("goal_tick.png"));
            DrawQuad(Moved(TickRects[i], origin), kFullUV, tint);
        }
    }
    if (Engine::FontManager::Loaded)
    {
        if (Engine::Font* font = Engine::FontManager::Current())
        {
            // Flushed once after the loop, so the counters come after all icons and ticks; the
            // batches are then emptied so that they are not drawn again.
            font->FlushBatches(Engine::FontBatch::Deferred);
            font->ClearDeferredBatches();
        }
    }
}
