#pragma once

#include "Engine/Platform/Skeletal/Color.h"
#include "Engine/Platform/Skeletal/Timeline.h"

#include <string>

namespace Skeletal
{

class VertexAttachment;

// Keys that switch a slot's attachment; an empty name clears the slot.
class AttachmentTimeline : public Timeline
{
public:
    int slotIndex = 0;
    std::vector<std::string> names;

    void Apply(Skeleton& skeleton, float lastTime, float time, std::vector<const Event*>* events,
               float alpha, MixPose pose, MixDirection direction) const override;
    PropertyId GetPropertyId() const override { return {TimelineType::Attachment, slotIndex}; }
};

class ColorTimeline : public CurveTimeline
{
public:
    int slotIndex = 0;
    std::vector<Color> colors;

    void Apply(Skeleton& skeleton, float lastTime, float time, std::vector<const Event*>* events,
               float alpha, MixPose pose, MixDirection direction) const override;
    PropertyId GetPropertyId() const override { return {TimelineType::Color, slotIndex}; }
};

// Keys of the vertices of one attachment in one slot: offsets from the setup vertices for
// weighted meshes, whole local vertices for unweighted ones.
class DeformTimeline : public CurveTimeline
{
public:
    int slotIndex = 0;
    const VertexAttachment* attachment = nullptr;
    std::vector<std::vector<float>> frameVertices;

    void Apply(Skeleton& skeleton, float lastTime, float time, std::vector<const Event*>* events,
               float alpha, MixPose pose, MixDirection direction) const override;
    PropertyId GetPropertyId() const override
    {
        return {TimelineType::Deform, slotIndex, reinterpret_cast<uintptr_t>(attachment)};
    }
};

} // namespace Skeletal
