#pragma once

#include "Engine/Platform/Skeletal/Timeline.h"

#include <array>

namespace Skeletal
{

class Bone;

// Keys of a bone's rotation, in degrees relative to the setup rotation.
class RotateTimeline : public CurveTimeline
{
public:
    int boneIndex = 0;
    std::vector<float> angles;

    void Apply(Skeleton& skeleton, float lastTime, float time, std::vector<const Event*>* events,
               float alpha, MixPose pose, MixDirection direction) const override;
    PropertyId GetPropertyId() const override { return {TimelineType::Rotate, boneIndex}; }
    // Keyed angle at a time at or after the first key, relative to the setup rotation.
    float AngleAt(float time) const;
};

// Keys of two values per bone: the base of the translate, scale and shear timelines.
class BonePairTimeline : public CurveTimeline
{
public:
    int boneIndex = 0;
    std::vector<std::array<float, 2>> values;

    // Keyed pair at a time at or after the first key.
    std::array<float, 2> ValueAt(float time) const;

protected:
    // Poses two values keyed as offsets of their setup values.
    void ApplyOffsets(float time, float alpha, MixPose pose, float& x, float& y, float setupX,
                      float setupY) const;
};

// Offsets added to the setup position.
class TranslateTimeline : public BonePairTimeline
{
public:
    void Apply(Skeleton& skeleton, float lastTime, float time, std::vector<const Event*>* events,
               float alpha, MixPose pose, MixDirection direction) const override;
    PropertyId GetPropertyId() const override { return {TimelineType::Translate, boneIndex}; }
};

// Factors of the setup scale.
class ScaleTimeline : public BonePairTimeline
{
public:
    void Apply(Skeleton& skeleton, float lastTime, float time, std::vector<const Event*>* events,
               float alpha, MixPose pose, MixDirection direction) const override;
    PropertyId GetPropertyId() const override { return {TimelineType::Scale, boneIndex}; }
};

// Degrees added to the setup shear.
class ShearTimeline : public BonePairTimeline
{
public:
    void Apply(Skeleton& skeleton, float lastTime, float time, std::vector<const Event*>* events,
               float alpha, MixPose pose, MixDirection direction) const override;
    PropertyId GetPropertyId() const override { return {TimelineType::Shear, boneIndex}; }
};

} // namespace Skeletal
