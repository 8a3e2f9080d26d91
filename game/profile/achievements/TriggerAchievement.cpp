#include "game/profile/achievements/TriggerAchievement.h"

#include "game/profile/SaveKeys.h"

namespace
{
// The progress block's own keys, after the achievement's id.
const SaveKeys::MemberRow<TriggerAchievement, bool> kProgressKeys[] = {
    {"Triggered", &TriggerAchievement::Triggered},
};
} // namespace

void TriggerAchievement::LoadProgress(const Engine::DescNode& node)
{
    SaveKeys::Read(node, *this, kProgressKeys);
}

void TriggerAchievement::SaveProgress(Engine::DescWriter& writer) const
{
    SaveKeys::Write(writer, *this, kProgressKeys);
}
