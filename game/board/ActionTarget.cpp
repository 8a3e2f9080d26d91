/*
 * Tracks the one or two cells a chosen booster is aimed at. SetTarget fills or takes back cells,
 * IsComplete tells when there are enough, and GetValidity tells which still need a marker.
 */
#include "game/board/ActionTarget.h"

namespace
{

bool IsTargeted(int32_t type)
{
    return type >= 4 && type <= 7;
}

} // namespace

void ActionTarget::SetTarget(BoardPoint p)
{
    if (!IsTargeted(type))
    {
        return;
    }
    if (type != kSwap || !first.IsOnBoard())
    {
        first = p;
        return;
    }
    // Choosing a chosen cell again takes it back. With A and B chosen, A leaves B as the first, so
    // the second is never filled alone here.
    if (p == first)
    {
        first = second;
        second = BoardPoint{};
    }
    else if (p == second)
    {
        second = BoardPoint{};
    }
    else
    {
        // With two cells already chosen, a third replaces the second.
        second = p;
    }
}

bool ActionTarget::IsComplete() const
{
    if (type == 4 || type == 6 || type == 7)
    {
        return first.IsOnBoard();
    }
    return first.IsOnBoard() && second.IsOnBoard();
}

void ActionTarget::GetValidity(bool& firstValid, bool& secondValid) const
{
    firstValid = IsTargeted(type) && first.IsOnBoard() && firstMarker == nullptr;
    secondValid = type == kSwap && second.IsOnBoard() && secondMarker == nullptr;
}

void ActionTarget::Reset()
{
    type = kNone;
    first = BoardPoint{};
    second = BoardPoint{};
    firstMarker = nullptr;
    secondMarker = nullptr;
}
