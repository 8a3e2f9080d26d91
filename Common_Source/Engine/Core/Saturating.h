#pragma once
// Integer arithmetic that stops at the type's range instead of overflowing: numbers read from
// files may sit at the edge of their range, and a counter raised from there must stay there.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace Engine
{

template <typename Int> constexpr Int SaturatingAdd(Int a, Int b)
{
    static_assert(std::is_integral_v<Int>);
    Int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum))
    {
        return sum;
    }
    return b > 0 ? std::numeric_limits<Int>::max() : std::numeric_limits<Int>::min();
}

template <typename Int> constexpr Int SaturatingSub(Int a, Int b)
{
    static_assert(std::is_integral_v<Int>);
    Int difference = 0;
    if (!__builtin_sub_overflow(a, b, &difference))
    {
        return difference;
    }
    return b < 0 ? std::numeric_limits<Int>::max() : std::numeric_limits<Int>::min();
}

template <typename Int> constexpr Int SaturatingMul(Int a, Int b)
{
    static_assert(std::is_integral_v<Int>);
    Int product = 0;
    if (!__builtin_mul_overflow(a, b, &product))
    {
        return product;
    }
    return (a < 0) != (b < 0) ? std::numeric_limits<Int>::min() : std::numeric_limits<Int>::max();
}

// counter + 1, or the counter itself at the top of its range.
template <typename Int> constexpr void SaturatingIncrement(Int& counter)
{
    counter = SaturatingAdd<Int>(counter, 1);
}

// counter + amount, held at the type's range.
template <typename Int> constexpr void SaturatingRaise(Int& counter, Int amount)
{
    counter = SaturatingAdd<Int>(counter, amount);
}

// A 64-bit value brought into [low, high] and narrowed to the range's type.
template <typename Int> constexpr Int ClampTo(int64_t value, Int low, Int high)
{
    return static_cast<Int>(std::clamp<int64_t>(value, low, high));
}

} // namespace Engine
