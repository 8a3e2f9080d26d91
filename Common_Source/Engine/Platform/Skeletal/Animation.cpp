/*
 * Plays an animation's timelines onto a skeleton in their stored order; the set of their property
 * ids is built at construction for lookup.
 */
#include "Engine/Platform/Skeletal/Animation.h"

#include <cmath>

namespace Skeletal
{

Animation::Animation(std::string name, std::vector<std::unique_ptr<Timeline>> timelines,
                     float duration)
    : name_(std::move(name)), timelines_(std::move(timelines)), duration_(duration)
{
    for (const auto& timeline : timelines_)
    {
        propertyIds_.insert(timeline->GetPropertyId());
    }
}

void Animation::Apply(Skeleton& skeleton, float lastTime, float time, bool loop,
                      std::vector<const Event*>* events, float alpha, MixPose pose,
                      MixDirection direction) const
{
    // A zero duration is left out because fmod by zero gives NaN. With a duration of 2, time 5
    // wraps to 1.
    if (loop && duration_ != 0.0f)
    {
        time = std::fmod(time, duration_);
        if (lastTime > 0.0f)
        {
            lastTime = std::fmod(lastTime, duration_);
        }
    }
    for (const auto& timeline : timelines_)
    {
        timeline->Apply(skeleton, lastTime, time, events, alpha, pose, direction);
    }
}

} // namespace Skeletal
