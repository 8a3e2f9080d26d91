#pragma once
// The ranges that numbers read from saves are held to, so that a damaged or edited file can
// neither overflow the arithmetic done with them nor make the game count without end. The writers
// never write a number outside its range: one read there is held to it as the reader's fallback,
// and reported to the save's check like any other, so that the file is kept and logged.

#include "Engine/Core/NumberText.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

namespace SaveLimits
{

// Seconds since 1970: 0 (stopped, or never) up to the last second of the year 9999.
constexpr int64_t MaxTime = 253402300799;
// Milliseconds of play: a thousand years.
constexpr int64_t MaxPlayTimeMs = int64_t{1000} * 365 * 24 * 3600 * 1000;
// Counters, purses and booster counts never fall below 0 and stop at the top of 32 bits.
constexpr int32_t MaxCount = std::numeric_limits<int32_t>::max();
// A level entry's progress: 0 locked, 1 open, 2 to 4 passed with 1 to 3 stars.
constexpr int32_t MaxLevelProgress = 4;
// A recorded payment's value.
constexpr float MaxPaymentValue = 1.0e9f;

// A number as the writers write it.
template <typename T> std::string NumberText(T value)
{
    if constexpr (std::is_floating_point_v<T>)
    {
        return Engine::FormatFloat(value);
    }
    else
    {
        return Engine::FormatDecimal(value);
    }
}

// Not a number lies outside.
template <typename T>
bool InRange(T value, std::type_identity_t<T> low, std::type_identity_t<T> high)
{
    return value >= low && value <= high;
}

// Why `value`, read as `what` (a quoted key, or what names the value), lies outside
// [low, high], or "" when it lies inside.
template <typename T>
std::string OutOfRange(std::string_view what, T value, std::type_identity_t<T> low,
                       std::type_identity_t<T> high)
{
    if (InRange(value, low, high))
    {
        return std::string();
    }
    return std::string(what) + " holds " + NumberText(value) + ", outside " + NumberText(low) +
           " to " + NumberText(high);
}

// Whether the value read under `key` lies in [low, high]; one outside is reported to the node's
// check as its reader's fallback, with the key and the blocks it lies in.
template <typename Node, typename T>
bool Within(const Node& node, std::string_view key, T value, std::type_identity_t<T> low,
            std::type_identity_t<T> high)
{
    if (InRange(value, low, high))
    {
        return true;
    }
    std::string what = "\"" + std::string(key) + "\"";
    if (!node.Where.empty())
    {
        what += " in \"" + node.Where + "\"";
    }
    node.FellBack(OutOfRange(what, value, low, high));
    return false;
}

// The value read under `key` held to [low, high] (not a number to `low`), reported as Within
// reports it when that changes it.
template <typename Node, typename T>
T Held(const Node& node, std::string_view key, T value, std::type_identity_t<T> low,
       std::type_identity_t<T> high)
{
    if (Within(node, key, value, low, high))
    {
        return value;
    }
    return value >= low ? std::min(value, high) : low;
}

} // namespace SaveLimits
