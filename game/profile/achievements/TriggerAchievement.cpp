#include "game/profile/achievements/TriggerAchievement.h"

void TriggerAchievement::LoadProgress(const Engine::DescNode& node)
{
    node.GetBool("Triggered", Triggered);
}

void TriggerAchievement::SaveProgress(Engine::DescWriter& writer) const
{
    writer.WriteBool("Triggered", Triggered);
}
