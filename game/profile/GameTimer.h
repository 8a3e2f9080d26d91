#pragma once

#include "Engine/Desc/DescNode.h"
#include "Engine/Desc/DescWriter.h"

#include <cstdint>

// A start time that survives restarts: seconds since 1970, saved as "Time"; 0 or less means
// stopped. `Now` is the clock as the last tick saw it and is not saved.
class GameTimer
{
public:
    virtual ~GameTimer() = default;

    // A missing or empty "Time" leaves the timer as it was; a read time is held to 0 up to
    // SaveLimits::MaxTime.
    virtual void Load(const Engine::DescNode& node);
    virtual void Save(Engine::DescWriter& writer) const;
    virtual void Tick();

    bool IsRunning() const { return Time > 0; }
    void Stop() { Time = 0; }
    // Time - Now in 32 bits, as the saved differences are taken (valid until 2038).
    int32_t ElapsedSeconds() const { return static_cast<int32_t>(Now - Time); }

    int64_t Time = 0;
    int64_t Now = 0;
};
