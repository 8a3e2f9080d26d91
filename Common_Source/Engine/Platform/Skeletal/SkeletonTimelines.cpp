/*
 * Applies the keys that concern the whole skeleton: the order in which slots are drawn, and
 * events. Draw order is stepped, so the latest key at or before the time holds until the next one
 * and the mix weight is ignored. Events are collected into the caller's list instead of changing
 * the pose.
 */
#include "Engine/Platform/Skeletal/SkeletonTimelines.h"

#include "Engine/Platform/Skeletal/Skeleton.h"

#include <algorithm>
#include <limits>

namespace Skeletal
{
namespace
{

// The slots are stored in setup order, so position i simply gets slot i.
void SetupDrawOrder(Skeleton& skeleton)
{
    std::vector<Slot*>& drawOrder = skeleton.DrawOrder();
    for (size_t i = 0; i < drawOrder.size(); ++i)
    {
        drawOrder[i] = &skeleton.Slots()[i];
    }
}

} // namespace

void DrawOrderTimeline::Apply(Skeleton& skeleton, float, float time, std::vector<const Event*>*,
                              float, MixPose pose, MixDirection direction) const
{
    if (direction == MixDirection::Out && pose == MixPose::Setup)
    {
        SetupDrawOrder(skeleton);
        return;
    }
    if (time < times.front())
    {
        if (pose == MixPose::Setup)
        {
            SetupDrawOrder(skeleton);
        }
        return;
    }
    // FrameAfter gives the first key later than the time, so the key before it is in force. With
    // keys at 0, 0.5 and 1, time 0.7 gives 2 - 1 = 1. At or past the last key there is no later
    // one, hence the separate case.
    const size_t frame = time >= times.back() ? times.size() - 1 : FrameAfter(time) - 1;
    const std::optional<std::vector<int>>& order = drawOrders[frame];
    if (!order)
    {
        SetupDrawOrder(skeleton);
        return;
    }
    std::vector<Slot*>& drawOrder = skeleton.DrawOrder();
    for (size_t i = 0; i < drawOrder.size(); ++i)
    {
        // A key must hold a valid slot index for every draw position, because the loop runs over
        // the skeleton's list and not over the key.
        drawOrder[i] = &skeleton.Slots()[static_cast<size_t>((*order)[i])];
    }
}

void EventTimeline::Apply(Skeleton& skeleton, float lastTime, float time,
                          std::vector<const Event*>* fired, float alpha, MixPose pose,
                          MixDirection direction) const
{
    if (fired == nullptr || times.empty())
    {
        return;
    }
    if (lastTime > time)
    {
        // Plays the rest of the previous loop first. With keys at 0.1, 0.5 and 0.95, going from
        // 0.9 to 0.2 fires 0.95 here; lastTime then becomes -1, so the code below starts from the
        // first key and fires 0.1. A key at time 0 is included as well.
        Apply(skeleton, lastTime, std::numeric_limits<float>::max(), fired, alpha, pose, direction);
        lastTime = -1.0f;
    }
    else if (lastTime >= times.back())
    {
        return;
    }
    if (time < times.front())
    {
        return;
    }
    size_t frame = 0;
    if (lastTime >= times.front())
    {
        frame = FrameAfter(lastTime);
    }
    for (; frame < times.size() && time >= times[frame]; ++frame)
    {
        // The list receives pointers into this timeline's events, so they are valid only while
        // that vector is alive and unchanged.
        fired->push_back(&events[frame]);
    }
}

} // namespace Skeletal
