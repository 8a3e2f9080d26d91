#pragma once
// One named animation of a skeleton: its timelines and duration, applied to pose a skeleton.

#include "Engine/Platform/Skeletal/Timeline.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Skeletal
{

class Animation
{
public:
    Animation(std::string name, std::vector<std::unique_ptr<Timeline>> timelines, float duration);

    const std::string& Name() const { return name_; }
    float Duration() const { return duration_; }
    const std::vector<std::unique_ptr<Timeline>>& Timelines() const { return timelines_; }
    std::vector<std::unique_ptr<Timeline>>& Timelines() { return timelines_; }
    bool HasTimeline(const PropertyId& id) const { return propertyIds_.contains(id); }

    // Poses the skeleton at time (wrapped by the duration when looping); events keyed in
    // (lastTime, time] are appended to events when it is not null.
    void Apply(Skeleton& skeleton, float lastTime, float time, bool loop,
               std::vector<const Event*>* events, float alpha, MixPose pose,
               MixDirection direction) const;

private:
    std::string name_;
    std::vector<std::unique_ptr<Timeline>> timelines_;
    std::set<PropertyId> propertyIds_;
    float duration_;
};

} // namespace Skeletal
