#pragma once

#include <cstdint>
#include <ctime>
#include <optional>

namespace Engine
{
// Wall-clock time: seconds since 1970-01-01 UTC and microseconds (millisecond resolution).
struct UnixTime
{
    int64_t seconds = 0;
    int32_t microseconds = 0;
};

// Every reading of the clock in the game goes through here, so tests can set time.
UnixTime UnixTimeNow();
int64_t NowSeconds();
// Broken-down local time of a timestamp.
std::tm LocalTime(int64_t seconds);

namespace TestClock
{
// Fixes the clock at a time (nullopt returns to the real clock).
void Set(std::optional<UnixTime> time);
void AdvanceMs(int64_t ms);
} // namespace TestClock
} // namespace Engine
