#include "game/profile/GameTimer.h"

#include "Engine/Platform/Clock.h"

void GameTimer::Load(const Engine::DescNode& node)
{
    node.GetInt64("Time", Time);
}

void GameTimer::Save(Engine::DescWriter& writer) const
{
    writer.WriteInt64("Time", Time);
}

void GameTimer::Tick()
{
    Now = Engine::NowSeconds();
}
