#pragma once

#include <cstdint>
#include <vector>

// A cell of the board by row and column.
struct BoardPoint
{
    int32_t row = -1;
    int32_t column = -1;

    bool operator==(const BoardPoint&) const = default;
};

// Helpers on lists of board points, for the move finder and the moving obstacles.
class CellList
{
public:
    // True when b has at least as many points as a and holds every point of a.
    static bool ContainsAll(const std::vector<BoardPoint>& a, const std::vector<BoardPoint>& b);
    // The closest pair by squared distance, the first found among equals; (-1, -1) for both
    // when either list is empty.
    static void ClosestPair(const std::vector<BoardPoint>& a, const std::vector<BoardPoint>& b,
                            BoardPoint& fromA, BoardPoint& fromB);
};
