/*
 * Samples keyed bone values at a time and mixes them into the bone's local pose; world transforms
 * are not touched here. Each Apply handles times before the first key separately, then
 * interpolates between the two surrounding keys or holds the last one. Setup pose mixing starts
 * from the bone data and ignores the current value, while the other poses start from what earlier
 * timelines left in the bone. Every timeline needs at least one key and as many values as times.
 */
#include "Engine/Platform/Skeletal/BoneTimelines.h"

#include "Engine/Platform/Skeletal/MathUtil.h"
#include "Engine/Platform/Skeletal/Skeleton.h"
#include "Engine/Platform/Skeletal/SkeletonData.h"

#include <cmath>

namespace Skeletal
{
namespace
{

// Mixes a value keyed as an offset of its setup value (position, shear).
void MixOffset(float& value, float setup, float keyed, float alpha, MixPose pose)
{
    if (pose == MixPose::Setup)
    {
        value = setup + keyed * alpha;
    }
    else
    {
        // Moves from the current value towards the keyed target: at 10, with setup 4, key 2 and
        // alpha 0.5, the result is 8.
        value += (setup + keyed - value) * alpha;
    }
}

// Before the first key: back to setup, or towards it on the first track.
void MixToSetup(float& value, float setup, float alpha, MixPose pose)
{
    // Any pose other than Setup and Current leaves the value alone before the first key.
    if (pose == MixPose::Setup)
    {
        value = setup;
    }
    else if (pose == MixPose::Current)
    {
        value += (setup - value) * alpha;
    }
}

} // namespace

float RotateTimeline::AngleAt(float time) const
{
    if (time >= times.back())
    {
        return angles.back();
    }
    const size_t frame = FrameAfter(time);
    const float previous = angles[frame - 1];
    const float percent = PercentBetween(frame, time);
    // Wrapping the difference turns the short way: from 170 to -170 it is 20 rather than -340, so
    // halfway gives 180.
    return previous + WrapDegrees(angles[frame] - previous) * percent;
}

void RotateTimeline::Apply(Skeleton& skeleton, float, float time, std::vector<const Event*>*,
                           float alpha, MixPose pose, MixDirection) const
{
    Bone& bone = skeleton.Bones()[static_cast<size_t>(boneIndex)];
    const float setup = bone.data->rotation;
    if (time < times.front())
    {
        if (pose == MixPose::Setup)
        {
            bone.rotation = setup;
        }
        else if (pose == MixPose::Current)
        {
            bone.rotation += WrapDegrees(setup - bone.rotation) * alpha;
        }
        return;
    }
    const float angle = AngleAt(time);
    if (pose == MixPose::Setup)
    {
        // The keyed offset is wrapped before weighting, so a key of 270 at alpha 0.5 turns the
        // bone by -45, not 135.
        bone.rotation = setup + WrapDegrees(angle) * alpha;
    }
    else
    {
        // Wrapping the whole distance to the target keeps the mix short even when the current
        // rotation has run past a full turn.
        bone.rotation += WrapDegrees(setup + angle - bone.rotation) * alpha;
    }
}

std::array<float, 2> BonePairTimeline::ValueAt(float time) const
{
    if (time >= times.back())
    {
        return values.back();
    }
    const size_t frame = FrameAfter(time);
    const std::array<float, 2>& from = values[frame - 1];
    const std::array<float, 2>& to = values[frame];
    const float percent = PercentBetween(frame, time);
    return {from[0] + (to[0] - from[0]) * percent, from[1] + (to[1] - from[1]) * percent};
}

void BonePairTimeline::ApplyOffsets(float time, float alpha, MixPose pose, float& x, float& y,
                                    float setupX, float setupY) const
{
    // ValueAt reads the key before the given time, so times ahead of the first key must be handled
    // here.
    if (time < times.front())
    {
        MixToSetup(x, setupX, alpha, pose);
        MixToSetup(y, setupY, alpha, pose);
        return;
    }
    const auto [keyedX, keyedY] = ValueAt(time);
    MixOffset(x, setupX, keyedX, alpha, pose);
    MixOffset(y, setupY, keyedY, alpha, pose);
}

void TranslateTimeline::Apply(Skeleton& skeleton, float, float time, std::vector<const Event*>*,
                              float alpha, MixPose pose, MixDirection) const
{
    Bone& bone = skeleton.Bones()[static_cast<size_t>(boneIndex)];
    ApplyOffsets(time, alpha, pose, bone.x, bone.y, bone.data->x, bone.data->y);
}

void ShearTimeline::Apply(Skeleton& skeleton, float, float time, std::vector<const Event*>*,
                          float alpha, MixPose pose, MixDirection) const
{
    Bone& bone = skeleton.Bones()[static_cast<size_t>(boneIndex)];
    ApplyOffsets(time, alpha, pose, bone.shearX, bone.shearY, bone.data->shearX, bone.data->shearY);
}

void ScaleTimeline::Apply(Skeleton& skeleton, float, float time, std::vector<const Event*>*,
                          float alpha, MixPose pose, MixDirection direction) const
{
    Bone& bone = skeleton.Bones()[static_cast<size_t>(boneIndex)];
    if (time < times.front())
    {
        MixToSetup(bone.scaleX, bone.data->scaleX, alpha, pose);
        MixToSetup(bone.scaleY, bone.data->scaleY, alpha, pose);
        return;
    }
    const auto [factorX, factorY] = ValueAt(time);
    // Scale keys are factors, not offsets: a key of 1.5 on a setup scale of 2 gives 3.
    float x = factorX * bone.data->scaleX;
    float y = factorY * bone.data->scaleY;
    // At full alpha the key's value is written with its own sign, whatever the direction.
    if (alpha == 1.0f)
    {
        bone.scaleX = x;
        bone.scaleY = y;
        return;
    }
    float fromX = pose == MixPose::Setup ? bone.data->scaleX : bone.scaleX;
    float fromY = pose == MixPose::Setup ? bone.data->scaleY : bone.scaleY;
    // Mixing out keeps the sign of the pose mixed to, mixing in takes the key's sign.
    if (direction == MixDirection::Out)
    {
        // Giving both ends one sign keeps a flipped bone from shrinking through zero during the
        // mix. From -1 to a key of 2 at alpha 0.5, mixing out gives -1.5 and mixing in gives 1.5.
        x = std::fabs(x) * Sign(fromX);
        y = std::fabs(y) * Sign(fromY);
    }
    else
    {
        fromX = std::fabs(fromX) * Sign(x);
        fromY = std::fabs(fromY) * Sign(y);
    }
    bone.scaleX = fromX + (x - fromX) * alpha;
    bone.scaleY = fromY + (y - fromY) * alpha;
}

} // namespace Skeletal
