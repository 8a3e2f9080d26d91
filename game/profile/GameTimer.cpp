#include "game/profile/GameTimer.h"

#include "Engine/Platform/Clock.h"
#include "game/profile/SaveLimits.h"

namespace
{
constexpr const char* kTimeKey = "Time";
} // namespace

void GameTimer::Load(const Engine::DescNode& node)
{
    if (node.GetInt64(kTimeKey, Time))
    {
        // Below 0 it means stopped, as 0 does; above, no start time can lie.
        Time = SaveLimits::Held(node, kTimeKey, Time, 0, SaveLimits::MaxTime);
    }
}

void GameTimer::Save(Engine::DescWriter& writer) const
{
    writer.WriteInt64(kTimeKey, Time);
}

void GameTimer::Tick()
{
    Now = Engine::NowSeconds();
}
