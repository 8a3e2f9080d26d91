#pragma once
// The bonus kinds a chip carries, by the numbers the gameplay file's bonus lists and the goal
// codes (100 + kind) store. The lists kept per kind (the pending counts, a chain's counters,
// the statistics) have an entry for each, none's included.

#include <cstddef>
#include <cstdint>

enum class BonusKind : int32_t
{
    None = 0,
    RowLine = 1,
    ColumnLine = 2,
    BothLines = 3,
    Plus = 4,
    Block = 5,
    // The chip itself becomes a joker.
    Joker = 6,
};

inline constexpr size_t kBonusKindCount = 7;

// The kind's number, as files and goal codes give it.
constexpr int32_t BonusNumber(BonusKind kind)
{
    return static_cast<int32_t>(kind);
}

// The kind's entry in the lists kept per kind.
constexpr size_t BonusIndex(BonusKind kind)
{
    return static_cast<size_t>(kind);
}

// The line kind of a number of the gameplay file's line list where no step gives a direction:
// a column line for either single line, both lines for the cross, none for any other number.
constexpr BonusKind UndirectedLineKind(int32_t number)
{
    switch (number)
    {
    case BonusNumber(BonusKind::RowLine):
    case BonusNumber(BonusKind::ColumnLine):
        return BonusKind::ColumnLine;
    case BonusNumber(BonusKind::BothLines):
        return BonusKind::BothLines;
    default:
        return BonusKind::None;
    }
}
