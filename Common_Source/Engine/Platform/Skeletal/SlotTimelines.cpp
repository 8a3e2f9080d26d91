/*
 * Poses single slots from their keys: attachment, colour and vertex deform. Each Apply handles the
 * time before the first key separately, then finds the keys around the time and mixes the result
 * by alpha. MixPose decides what to mix from: Setup starts from the setup values, and other poses
 * from what the slot holds now. Attachments cannot be blended, so they switch at their key
 * whatever alpha is. Deform keys depend on the attachment the slot shows at that moment, so an
 * attachment change has to be applied before them.
 */
#include "Engine/Platform/Skeletal/SlotTimelines.h"

#include "Engine/Platform/Skeletal/Attachment.h"
#include "Engine/Platform/Skeletal/Skeleton.h"
#include "Engine/Platform/Skeletal/SkeletonData.h"

namespace Skeletal
{
namespace
{

// Unclamped: t = 0 gives from, t = 1 gives to.
Color Lerp(const Color& from, const Color& to, float t)
{
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

void SetSetupAttachment(Skeleton& skeleton, Slot& slot)
{
    const std::string& name = slot.data->attachmentName;
    // Unlike Slot::SetToSetupPose, this keeps the deform when the setup attachment is already
    // shown.
    slot.SetAttachment(name.empty() ? nullptr : skeleton.GetAttachment(slot.data->index, name));
}

} // namespace

void AttachmentTimeline::Apply(Skeleton& skeleton, float, float time, std::vector<const Event*>*,
                               float, MixPose pose, MixDirection direction) const
{
    Slot& slot = skeleton.Slots()[static_cast<size_t>(slotIndex)];
    if (direction == MixDirection::Out && pose == MixPose::Setup)
    {
        SetSetupAttachment(skeleton, slot);
        return;
    }
    if (time < times.front())
    {
        if (pose == MixPose::Setup)
        {
            SetSetupAttachment(skeleton, slot);
        }
        return;
    }
    const size_t frame = time >= times.back() ? times.size() - 1 : FrameAfter(time) - 1;
    const std::string& name = names[frame];
    // An empty key name hides the slot's attachment.
    slot.SetAttachment(name.empty() ? nullptr : skeleton.GetAttachment(slotIndex, name));
}

void ColorTimeline::Apply(Skeleton& skeleton, float, float time, std::vector<const Event*>*,
                          float alpha, MixPose pose, MixDirection) const
{
    Slot& slot = skeleton.Slots()[static_cast<size_t>(slotIndex)];
    const Color& setup = slot.data->color;
    if (time < times.front())
    {
        if (pose == MixPose::Setup)
        {
            slot.color = setup;
        }
        else if (pose == MixPose::Current)
        {
            // Before the first key a Current pose fades back towards the setup colour by alpha; a
            // pose that is neither Setup nor Current leaves the colour untouched.
            slot.color = Lerp(slot.color, setup, alpha);
        }
        return;
    }
    // The last key's colour holds from its time onwards.
    Color keyed = colors.back();
    if (time < times.back())
    {
        const size_t frame = FrameAfter(time);
        keyed = Lerp(colors[frame - 1], colors[frame], PercentBetween(frame, time));
    }
    if (alpha == 1.0f)
    {
        slot.color = keyed;
        return;
    }
    const Color from = pose == MixPose::Setup ? setup : slot.color;
    // For example, keys of 0.2 and 0.6 at 25 percent give 0.3; mixed at alpha 0.5 from a setup
    // value of 1.0, the channel becomes 0.65.
    slot.color = Lerp(from, keyed, alpha);
}

void DeformTimeline::Apply(Skeleton& skeleton, float, float time, std::vector<const Event*>*,
                           float alpha, MixPose pose, MixDirection) const
{
    Slot& slot = skeleton.Slots()[static_cast<size_t>(slotIndex)];
    const auto* shown = dynamic_cast<const VertexAttachment*>(slot.attachment);
    // The slot may show something else by now, and these offsets fit only an attachment that
    // accepts deform keyed for this timeline's one.
    if (shown == nullptr || !shown->AppliesDeform(attachment))
    {
        return;
    }
    std::vector<float>& deform = slot.deform;
    // The first key's length stands for all of them, so each key must hold the same number of
    // floats.
    const size_t count = frameVertices.front().size();
    // An unweighted mesh mixes from its setup vertices, a weighted one from zero offsets.
    const bool weighted = !attachment->bones.empty();
    auto setupValue = [&](size_t i) { return weighted ? 0.0f : attachment->vertices[i]; };

    if (time < times.front())
    {
        if (pose == MixPose::Setup || (pose == MixPose::Current && alpha == 1.0f))
        {
            // An empty deform means the setup shape, so clearing it is the full reset.
            deform.clear();
        }
        else if (pose == MixPose::Current)
        {
            if (deform.size() != count)
            {
                deform.clear();
                return;
            }
            for (size_t i = 0; i < count; ++i)
            {
                // Moves part of the way back to setup: a value of 10 with setup 4 and alpha 0.5
                // becomes 7.
                deform[i] += (setupValue(i) - deform[i]) * alpha;
            }
        }
        return;
    }

    // Never mix from vertices the slot does not have yet.
    if (deform.size() != count && pose != MixPose::Setup)
    {
        // The resize below fills new entries with zeros, and mixing from those would pull the mesh
        // towards the origin. The Setup pose is exempt because it never reads the slot's old
        // values.
        alpha = 1.0f;
    }
    deform.resize(count);
    const std::vector<float>* from = &frameVertices.back();
    // Stays null at or after the last key, where that key is used without interpolation.
    const std::vector<float>* to = nullptr;
    float percent = 0.0f;
    if (time < times.back())
    {
        const size_t frame = FrameAfter(time);
        from = &frameVertices[frame - 1];
        to = &frameVertices[frame];
        percent = PercentBetween(frame, time);
    }
    for (size_t i = 0; i < count; ++i)
    {
        float keyed = (*from)[i];
        if (to != nullptr)
        {
            keyed += ((*to)[i] - keyed) * percent;
        }
        if (alpha == 1.0f)
        {
            deform[i] = keyed;
        }
        else if (pose == MixPose::Setup)
        {
            const float setup = setupValue(i);
            // Overwrites whatever the slot held: setup 10, keyed 14 and alpha 0.25 give 11.
            deform[i] = setup + (keyed - setup) * alpha;
        }
        else
        {
            deform[i] += (keyed - deform[i]) * alpha;
        }
    }
}

} // namespace Skeletal
