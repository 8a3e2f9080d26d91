#include "game/profile/GameTimerAndId.h"

void GameTimerAndId::Load(const Engine::DescNode& node)
{
    GameTimer::Load(node);
    node.GetString("Id", Id);
}

void GameTimerAndId::Save(Engine::DescWriter& writer) const
{
    GameTimer::Save(writer);
    writer.WriteString("Id", Id);
}
