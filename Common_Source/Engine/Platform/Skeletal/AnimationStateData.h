#pragma once

#include <map>
#include <string>
#include <utility>

namespace Skeletal
{

class Animation;
class SkeletonData;

// Crossfade durations between pairs of animations, and the default for other pairs.
class AnimationStateData
{
public:
    explicit AnimationStateData(const SkeletonData& data) : data_(&data) {}

    const SkeletonData& GetSkeletonData() const { return *data_; }
    float defaultMix = 0.0f;

    // False when either animation is unknown.
    bool SetMix(const std::string& fromName, const std::string& toName, float duration);
    void SetMix(const Animation* from, const Animation* to, float duration);
    float GetMix(const Animation* from, const Animation* to) const;

private:
    const SkeletonData* data_;
    std::map<std::pair<const Animation*, const Animation*>, float> mixes_;
};

} // namespace Skeletal
