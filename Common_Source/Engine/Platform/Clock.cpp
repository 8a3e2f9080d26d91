/*
 * Gives the wall-clock time, either from the system or from g_FixedTime while that is set.
 * NowSeconds goes through UnixTimeNow, so it follows a fixed time too.
 */
#include "Engine/Platform/Clock.h"

#include <sys/time.h>

namespace Engine
{
namespace
{
std::optional<UnixTime> g_FixedTime;
}

UnixTime UnixTimeNow()
{
    if (g_FixedTime)
    {
        return *g_FixedTime;
    }
    timeval now{};
    gettimeofday(&now, nullptr);
    // Millisecond resolution, as the frame clock expects.
    return UnixTime{static_cast<int64_t>(now.tv_sec),
                    static_cast<int32_t>(now.tv_usec / 1000 * 1000)};
}

int64_t NowSeconds()
{
    return UnixTimeNow().seconds;
}

std::tm LocalTime(int64_t seconds)
{
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm result{};
    localtime_r(&t, &result);
    return result;
}

namespace TestClock
{
void Set(std::optional<UnixTime> time)
{
    g_FixedTime = time;
}

void AdvanceMs(int64_t ms)
{
    // Advancing a running clock freezes it at the present moment first.
    if (!g_FixedTime)
    {
        g_FixedTime = UnixTimeNow();
    }
    int64_t total = g_FixedTime->seconds * 1000000 + g_FixedTime->microseconds + ms * 1000;
    int64_t seconds = total / 1000000;
    int64_t micro = total % 1000000;
    // Division truncates towards zero, so a time before 1970 needs a borrow: -1000 microseconds
    // becomes second -1 and 999000.
    if (micro < 0)
    {
        micro += 1000000;
        --seconds;
    }
    g_FixedTime = UnixTime{seconds, static_cast<int32_t>(micro)};
}
} // namespace TestClock
} // namespace Engine
