/*
 * Keeps crossfade durations by ordered pair of animations; lookups fall back to defaultMix when a
 * pair was never set.
 */
#include "Engine/Platform/Skeletal/AnimationStateData.h"

#include "Engine/Platform/Skeletal/SkeletonData.h"

namespace Skeletal
{

bool AnimationStateData::SetMix(const std::string& fromName, const std::string& toName,
                                float duration)
{
    const Animation* from = data_->FindAnimation(fromName);
    const Animation* to = data_->FindAnimation(toName);
    if (from == nullptr || to == nullptr)
    {
        return false;
    }
    SetMix(from, to, duration);
    return true;
}

void AnimationStateData::SetMix(const Animation* from, const Animation* to, float duration)
{
    // Order matters: a duration set from A to B says nothing about B to A. Setting a pair again
    // overwrites it.
    mixes_[{from, to}] = duration;
}

float AnimationStateData::GetMix(const Animation* from, const Animation* to) const
{
    const auto found = mixes_.find({from, to});
    return found == mixes_.end() ? defaultMix : found->second;
}

} // namespace Skeletal
