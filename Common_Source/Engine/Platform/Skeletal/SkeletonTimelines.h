#pragma once

#include "Engine/Platform/Skeletal/Event.h"
#include "Engine/Platform/Skeletal/Timeline.h"

#include <optional>

namespace Skeletal
{

// Keys of the draw order: for each draw position the index of the slot drawn there; an
// empty key restores the setup order.
class DrawOrderTimeline : public Timeline
{
public:
    std::vector<std::optional<std::vector<int>>> drawOrders;

    void Apply(Skeleton& skeleton, float lastTime, float time, std::vector<const Event*>* events,
               float alpha, MixPose pose, MixDirection direction) const override;
    PropertyId GetPropertyId() const override { return {TimelineType::DrawOrder, 0}; }
};

class EventTimeline : public Timeline
{
public:
    std::vector<Event> events;

    // Fires the events keyed in (lastTime, time]; a lastTime past time means the animation
    // looped, so the keys after lastTime fire before those up to time.
    void Apply(Skeleton& skeleton, float lastTime, float time, std::vector<const Event*>* fired,
               float alpha, MixPose pose, MixDirection direction) const override;
    PropertyId GetPropertyId() const override { return {TimelineType::Event, 0}; }
};

} // namespace Skeletal
