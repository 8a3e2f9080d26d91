#include "game/profile/achievements/StepsAchievement.h"

#include "game/profile/SaveKeys.h"

#include <algorithm>

namespace
{
// The progress block's own keys, after the achievement's id.
const SaveKeys::MemberRow<StepsAchievement, int32_t> kProgressKeys[] = {
    {"Value", &StepsAchievement::Value},
};
} // namespace

void StepsAchievement::Load(const Engine::DescNode& node)
{
    Achievement::Load(node);
    node.GetIntList("Steps", Steps);
}

void StepsAchievement::LoadProgress(const Engine::DescNode& node)
{
    SaveKeys::Read(node, *this, kProgressKeys);
}

void StepsAchievement::SaveProgress(Engine::DescWriter& writer) const
{
    SaveKeys::Write(writer, *this, kProgressKeys);
}

void StepsAchievement::AddValue(int32_t n)
{
    const int64_t top = Steps.empty() ? 0 : Steps.back();
    // In 64 bits: a large count must not wrap the sum.
    const int64_t sum = static_cast<int64_t>(Value) + n;
    Value = static_cast<int32_t>(std::max<int64_t>(0, std::min(sum, top)));
}
