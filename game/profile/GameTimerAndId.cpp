/*
 * Reads and writes a persistent timer's own fields first, then its Id, both under the same key.
 */
#include "game/profile/GameTimerAndId.h"

namespace
{
constexpr const char* kIdKey = "Id";
} // namespace

void GameTimerAndId::Load(const Engine::DescNode& node)
{
    GameTimer::Load(node);
    node.GetString(kIdKey, Id);
}

void GameTimerAndId::Save(Engine::DescWriter& writer) const
{
    GameTimer::Save(writer);
    writer.WriteString(kIdKey, Id);
}
