/*
 * Compares, pairs and shuffles plain lists of board points, with no state of its own apart from
 * the game's generator that the shuffle draws from.
 */
#include "game/board/CellList.h"

#include "Engine/Platform/Random.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

bool CellList::ContainsAll(const std::vector<BoardPoint>& a, const std::vector<BoardPoint>& b)
{
    // The sizes count duplicates: a list holding one point twice is not contained in a list
    // holding it once. An empty a is contained in any b.
    if (b.size() < a.size())
    {
        return false;
    }
    return std::all_of(a.begin(), a.end(),
                       [&](const BoardPoint& point)
                       { return std::find(b.begin(), b.end(), point) != b.end(); });
}

void CellList::ClosestPair(const std::vector<BoardPoint>& a, const std::vector<BoardPoint>& b,
                           BoardPoint& fromA, BoardPoint& fromB)
{
    fromA = BoardPoint{};
    fromB = BoardPoint{};
    int64_t best = std::numeric_limits<int64_t>::max();
    for (const BoardPoint& p : a)
    {
        for (const BoardPoint& q : b)
        {
            const int64_t dx = std::llabs(static_cast<int64_t>(p.column) - q.column);
            const int64_t dy = std::llabs(static_cast<int64_t>(p.row) - q.row);
            // Squared distance orders pairs as the true distance would: 1 row and 2 columns apart
            // gives 5, nearer than 3 columns at 9.
            const int64_t distance = dx * dx + dy * dy;
            if (distance < best)
            {
                best = distance;
                fromA = p;
                fromB = q;
            }
        }
    }
}

void CellList::Shuffle(std::vector<BoardPoint>& points)
{
    for (size_t i = points.size(); i > 1; --i)
    {
        // The partner is drawn from 0 to i - 1, the last place included, so a point may stay where
        // it is. Places behind i are settled.
        const size_t j = static_cast<size_t>(Engine::GameRand()) % i;
        std::swap(points[i - 1], points[j]);
    }
}
