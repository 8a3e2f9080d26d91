/*
 * Turns the logged reaction keys into rows of three elements and scrolls them vertically inside a
 * rect. Touches move ScrollOffset directly while a drag is active and feed samples to Scroller,
 * whose remaining velocity Update then applies frame by frame. Each change of the offset goes
 * through ClampScroll, which also derives the scroll-bar position. Rebuild must run again for
 * newly logged reactions to appear, since the rows are copies made from the log at that moment.
 */
#include "game/play/AlchemyLogControl.h"

#include "game/play/AlchemyData.h"
#include "game/play/AlchemyElement.h"
#include "game/play/AlchemyLog.h"
#include "game/values/ControlId.h"

#include <algorithm>
#include <cmath>

namespace
{

std::unique_ptr<AlchemyElement> Piece(const AlchemyElementInfo* element)
{
    auto piece = std::make_unique<AlchemyElement>(element);
    piece->Count = 1;
    return piece;
}

bool Contains(const Engine::Rect& rect, float x, float y)
{
    return x >= rect.x0 && x <= rect.x1 && y >= rect.y0 && y <= rect.y1;
}

} // namespace

// Defaulted here rather than in the header because the unique_ptr members need the complete
// AlchemyElement to destroy it, and the header only declares that class.
AlchemyLogRow::AlchemyLogRow() = default;
AlchemyLogRow::~AlchemyLogRow() = default;
AlchemyLogRow::AlchemyLogRow(AlchemyLogRow&&) noexcept = default;
AlchemyLogRow& AlchemyLogRow::operator=(AlchemyLogRow&&) noexcept = default;

AlchemyLogControl::AlchemyLogControl(BaseScene* scene, const Engine::Rect& list,
                                     const Engine::Rect& row)
    : GUIElement(ControlId::AlchemyLogControl, scene, true), ListRect(list), RowRect(row),
      ScrollOffset(row.y0 - list.y0), ScrollStart(row.y0 - list.y0)
{
    Scroller.Factor = kScrollerFactor;
    Scroller.Cap = kScrollerCap;
}

AlchemyLogControl::~AlchemyLogControl()
{
    Destroy();
}

void AlchemyLogControl::Update()
{
    // The absolute value keeps the row step positive whichever way round the rect's y values are.
    const float height = std::fabs(RowRect.y1 - RowRect.y0);
    for (size_t i = 0; i < Rows.size(); ++i)
    {
        // Rows are placed before the fling moves the offset, so a fling step shows at the next
        // Update. With the list at y 100, an offset of -30 and rows 50 high, row 2 lands at 100 -
        // 30 + 100 = 170.
        Rows[i].Position = {ListRect.x0,
                            ListRect.y0 + ScrollOffset + static_cast<float>(i) * height};
    }
    Scroller.Decay();
    if (Scroller.Velocity != 0.0f)
    {
        ScrollOffset += Scroller.Velocity;
        ClampScroll();
    }
}

void AlchemyLogControl::Draw()
{
}

bool AlchemyLogControl::OnTouchDown(float x, float y)
{
    LastTouch = {x, y};
    DragActive = Contains(ListRect, x, y);
    Moved = false;
    // Begun for presses outside the list too; DragActive decides later whether the samples and the
    // fling count.
    Scroller.Begin({x, y});
    return false;
}

bool AlchemyLogControl::OnTouchMove(float x, float y)
{
    if (!DragActive || (x == LastTouch.x && y == LastTouch.y))
    {
        return false;
    }
    // Moves by the step since the last touch, not since the press, so LastTouch has to be updated
    // after this line.
    ScrollOffset += y - LastTouch.y;
    ClampScroll();
    LastTouch = {x, y};
    Moved = true;
    Scroller.AddSample({x, y});
    return false;
}

bool AlchemyLogControl::OnTouchUp(float x, float y)
{
    // Only a drag in the list flings it: a press outside, on the header or the frame, moved and
    // let go elsewhere leaves the list where it is.
    const bool dragged = DragActive;
    Moved = false;
    DragActive = false;
    if (dragged)
    {
        Scroller.End({x, y});
    }
    return false;
}

void AlchemyLogControl::Rebuild()
{
    ClearRows();
    const Engine::Point size{RowRect.x1 - RowRect.x0, RowRect.y1 - RowRect.y0};
    for (const int32_t key : AlchemyLog::LoggedKeys)
    {
        // The saved log keeps every key as read; a key that names no known pair or no shown
        // reaction would make a row without its pieces.
        const AlchemyElementInfo* a = AlchemyData::FindElement(key / AlchemyData::kKeyBase);
        const AlchemyElementInfo* b = AlchemyData::FindElement(key % AlchemyData::kKeyBase);
        const AlchemyReaction* reaction = AlchemyLog::VisibleReaction(key);
        const AlchemyElementInfo* result =
            reaction != nullptr ? AlchemyData::FindElement(reaction->Result) : nullptr;
        if (a == nullptr || b == nullptr || result == nullptr)
        {
            continue;
        }
        AlchemyLogRow row;
        row.A = Piece(a);
        row.B = Piece(b);
        row.R = Piece(result);
        row.Size = size;
        Rows.push_back(std::move(row));
    }
    ScrollOffset = ScrollStart;
    ScrollBarPosition = 0.0f;
    Moved = false;
    DragActive = false;
}

void AlchemyLogControl::SetRect(const Engine::Rect& list, const Engine::Rect& row)
{
    ListRect = list;
    RowRect = row;
    ScrollStart = row.y0 - list.y0;
    for (AlchemyLogRow& each : Rows)
    {
        each.Size = {row.x1 - row.x0, row.y1 - row.y0};
    }
}

void AlchemyLogControl::ClearRows()
{
    Rows.clear();
}

void AlchemyLogControl::Destroy()
{
    ClearRows();
    Scroller.Samples.clear();
}

void AlchemyLogControl::ClampScroll()
{
    // Example: five rows of 100 give a content of 520 with the spare fifth of a row. In a view of
    // 400 the offset may then run from ScrollStart down to 400 - 520 = -120.
    const float content =
        std::fabs(RowRect.y1 - RowRect.y0) * (static_cast<float>(Rows.size()) + kSpareRow);
    const float view = std::fabs(ListRect.y1 - ListRect.y0);
    if (content > view)
    {
        // Neither pulled below its top nor pushed above its last row.
        ScrollOffset = std::max(std::min(ScrollOffset, ScrollStart), view - content);
    }
    else
    {
        ScrollOffset = ScrollStart;
    }
    // The distance from the top offset to the bottom one, normally negative, as is the numerator.
    // With ScrollStart 10 and the bottom at -120 the range is -130, so an offset of -55 gives -65
    // / -130 = 0.5. Ranges of one unit or less report 0, which avoids dividing by almost nothing.
    const float range = (view - content) - ScrollStart;
    ScrollBarPosition = std::fabs(range) > 1.0f ? (ScrollOffset - ScrollStart) / range : 0.0f;
}

bool AlchemyLogControl::Overflows() const
{
    return std::fabs(RowRect.y1 - RowRect.y0) * static_cast<float>(Rows.size()) >
           std::fabs(ListRect.y1 - ListRect.y0);
}
