#pragma once

#include <json/value.h>

#include <cstdint>

// The game-session counter and the start time of the present game session.
class GameSessionStatHost
{
public:
    // The counter's key in "statistics.txt".
    static constexpr const char* SessionKey = "CurrentGameSession";

    virtual ~GameSessionStatHost() = default;

    // The session starts now; counting sessions goes on once it has begun.
    virtual void OnAppStart();
    // Nothing is kept by the host itself.
    virtual void SaveIfCounting() {}
    virtual void OnNewSession();

    // Takes the larger of the held and the saved counter.
    void ReadSession(const Json::Value& root);

    // 0 = not counting yet.
    int32_t CurrentGameSession = 0;
    int64_t SessionStartTime = 0;
};
