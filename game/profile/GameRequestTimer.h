#pragma once

#include <cstdint>
#include <string>

// When a request of one type last went to one friend.
struct GameRequestTimer
{
    std::string PlayerId;
    // 0 "sendlife", 1 "asklife", 2 "sendbooster".
    int32_t Type = 0;
    // Seconds since 1970-01-01 UTC.
    int64_t Time = 0;
};
