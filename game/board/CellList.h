#pragma once

#include <cstdint>
#include <vector>

// A cell of the board by row and column.
struct BoardPoint
{
    int32_t row = -1;
    int32_t column = -1;

    bool operator==(const BoardPoint&) const = default;

    bool IsOnBoard() const { return row >= 0 && row < 7 && column >= 0 && column < 7; }
    // The other point is on the board and one of the 8 around this one, or this one itself.
    bool IsNeighbour(const BoardPoint& other) const
    {
        return other.IsOnBoard() && other.row - row <= 1 && row - other.row <= 1 &&
               other.column - column <= 1 && column - other.column <= 1;
    }
    // Sort key row x 16 + column.
    bool Less(const BoardPoint& other) const
    {
        return row * 16 + column < other.row * 16 + other.column;
    }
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
    // A uniform shuffle drawn from the game's generator.
    static void Shuffle(std::vector<BoardPoint>& points);
};
