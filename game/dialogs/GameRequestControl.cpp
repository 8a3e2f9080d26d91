/*
 * Keeps a scrolling list of life requests with check boxes and accepts the checked ones. Rebuild
 * copies the list for ListKind from RequestStore into Rows, touches change ScrollOffset, and
 * Update turns that offset into row positions. Rows point at requests the store holds, so Rebuild
 * must run after the store changes elsewhere.
 */
#include "game/dialogs/GameRequestControl.h"

#include "game/profile/GameRequest.h"
#include "game/profile/Players.h"
#include "game/profile/RequestStore.h"
#include "game/values/ControlId.h"

#include <algorithm>
#include <cmath>

namespace
{

// The list a kind shows; none for the invite tab and any other kind. RequestStore::ListFor
// answers the inbox for unknown selectors, so it is not asked here.
RequestStore::List* ListOfKind(int kind)
{
    switch (kind)
    {
    case GameRequestControl::SendKind:
        return &RequestStore::SendLifeEntries;
    case GameRequestControl::AskKind:
        return &RequestStore::AskLifeEntries;
    case GameRequestControl::InboxKind:
        return &RequestStore::Inbox;
    default:
        return nullptr;
    }
}

void RemoveFromInbox(const GameRequest* request)
{
    // Matches by address, not content. The entry holding the request goes, so the caller must not
    // use the pointer afterwards.
    auto& inbox = RequestStore::Inbox;
    inbox.erase(std::remove_if(inbox.begin(), inbox.end(),
                               [request](const auto& held) { return held.get() == request; }),
                inbox.end());
}

} // namespace

// TopLimit is the gap above the first row at rest: a template top of 120 in a list starting at 100
// gives 20.
GameRequestControl::GameRequestControl(BaseScene* scene, const Engine::Rect& listRect,
                                       const Engine::Rect& rowTemplate)
    : GUIElement(ControlId::GameRequestControl, scene, true), ListRect(listRect),
      RowTemplate(rowTemplate), TopLimit(rowTemplate.y0 - listRect.y0)
{
    ScrollOffset = TopLimit;
    Scroller.Factor = kFlingFactor;
    Scroller.Cap = kFlingCap;
}

void GameRequestControl::Rebuild()
{
    Rows.clear();
    if (RequestStore::List* list = ListOfKind(ListKind))
    {
        for (const auto& request : *list)
        {
            GameRequestRow row;
            row.Request = request.get();
            row.Width = RowTemplate.x1 - RowTemplate.x0;
            row.Height = RowTemplate.y1 - RowTemplate.y0;
            Rows.push_back(std::move(row));
        }
    }
    // A rebuilt list starts at the top with no drag, and earlier check marks are lost with the old
    // rows.
    ScrollOffset = TopLimit;
    ScrollFraction = 0.0f;
    Dragging = false;
    Moved = false;
}

void GameRequestControl::Update()
{
    const float height = RowHeight();
    // With a list top of 100, an offset of 20 and rows 50 high, row 2 lies at 100 + 20 + 2 * 50 =
    // 220. A fling applied below shows in the next update.
    for (size_t index = 0; index < Rows.size(); ++index)
    {
        Rows[index].X = ListRect.x0;
        Rows[index].Y = ListRect.y0 + ScrollOffset + static_cast<float>(index) * height;
    }
    Scroller.Decay();
    if (Scroller.Velocity != 0.0f)
    {
        // Pixels per frame, whatever the frame's length.
        ScrollOffset += Scroller.Velocity;
        ClampOffset();
    }
}

bool GameRequestControl::OnTouchDown(float x, float y)
{
    if (IsInside(x, y))
    {
        LastPoint = {x, y};
        Dragging = true;
        Moved = false;
        Scroller.Begin(LastPoint);
    }
    return false;
}

bool GameRequestControl::OnTouchMove(float x, float y)
{
    if (Dragging && (x != LastPoint.x || y != LastPoint.y))
    {
        // Moves by the change since the last point, so LastPoint must be updated after it.
        ScrollOffset += y - LastPoint.y;
        ClampOffset();
        LastPoint = {x, y};
        Moved = true;
        Scroller.AddSample(LastPoint);
    }
    return false;
}

bool GameRequestControl::OnTouchUp(float x, float y)
{
    // Any release ends the drag; only a drag released inside the list flings. A release with no
    // drag of its own (after a press on a check box) would fling with the last drag's samples.
    const bool fling = Dragging && IsInside(x, y);
    Dragging = false;
    Moved = false;
    if (fling)
    {
        Scroller.End({x, y});
    }
    return false;
}

// For 10 rows of 50 in a list 300 high with TopLimit 20, lowerLimit is 300 - 500 = -200 and the
// offset stays between -200 and 20. An offset of -90 gives the fraction (-90 - 20) / -220 = 0.5.
void GameRequestControl::ClampOffset()
{
    const float content = RowHeight() * static_cast<float>(Rows.size());
    const float visible = ListRect.y1 - ListRect.y0;
    const float lowerLimit = visible - content;
    if (content > visible)
    {
        ScrollOffset = std::max(std::min(ScrollOffset, TopLimit), lowerLimit);
    }
    else
    {
        ScrollOffset = TopLimit;
    }
    const float range = lowerLimit - TopLimit;
    // A range of one pixel or less counts as no scrolling, which also avoids dividing by zero.
    ScrollFraction = std::fabs(range) > 1.0f ? (ScrollOffset - TopLimit) / range : 0.0f;
}

bool GameRequestControl::ToggleRow(unsigned index)
{
    // False therefore means either an ignored row or one that is now unchecked.
    if (index >= Rows.size() || !IsRowEnabled(Rows[index]))
    {
        return false;
    }
    Rows[index].Checked = !Rows[index].Checked;
    return Rows[index].Checked;
}

void GameRequestControl::CheckAll(bool value)
{
    for (GameRequestRow& row : Rows)
    {
        if (IsRowEnabled(row))
        {
            row.Checked = value;
        }
    }
}

void GameRequestControl::AcceptChecked()
{
    // Runs backwards so that erasing a row does not shift those still to be visited.
    for (size_t index = Rows.size(); index-- > 0;)
    {
        GameRequestRow& row = Rows[index];
        if (!row.Checked || !IsRowEnabled(row))
        {
            continue;
        }
        // Copied out because erasing the row ends the row reference. Accept comes first, since
        // removing the request from the inbox can destroy it.
        GameRequest* request = row.Request;
        request->Accept();
        row.Checked = false;
        if (IsInbox())
        {
            Rows.erase(Rows.begin() + static_cast<std::ptrdiff_t>(index));
            RemoveFromInbox(request);
        }
    }
}

Player* GameRequestControl::RowPlayer(const GameRequestRow& row) const
{
    if (row.Request == nullptr)
    {
        return nullptr;
    }
    // An inbox row is about the sender, any other row about the recipient.
    return Players::Find(IsInbox() ? row.Request->From : row.Request->To);
}

bool GameRequestControl::IsRowEnabled(const GameRequestRow& row) const
{
    // A row about a player who is not installed is drawn as nothing, so it takes no part.
    if (RowPlayer(row) == nullptr)
    {
        return false;
    }
    if (IsInbox())
    {
        return true;
    }
    const GameRequest& request = *row.Request;
    // Outside the inbox a row also needs permission for this pair and request type, so it can
    // become disabled while checked.
    return Players::IsRequestAllowed(request.From, request.To, request.TypeIndex());
}

bool GameRequestControl::IsInside(float x, float y) const
{
    return ListRect.x0 <= x && x <= ListRect.x1 && ListRect.y0 <= y && y <= ListRect.y1;
}

float GameRequestControl::RowHeight() const
{
    // The absolute value keeps the height positive for a template with its top and bottom swapped.
    return std::fabs(RowTemplate.y1 - RowTemplate.y0);
}
