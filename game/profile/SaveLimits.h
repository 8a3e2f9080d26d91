#pragma once
// The ranges that numbers read from saves are held to, so that a damaged or edited file can
// neither overflow the arithmetic done with them nor make the game count without end.

#include <cstdint>
#include <limits>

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

} // namespace SaveLimits
