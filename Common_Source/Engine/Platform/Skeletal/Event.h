#pragma once
// The events of a skeleton: their definitions and the keyed events of an event timeline.

#include <string>

namespace Skeletal
{

struct EventData
{
    std::string name;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};

// One key of an event timeline; the values default to the event data's.
struct Event
{
    const EventData* data = nullptr;
    float time = 0.0f;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};

} // namespace Skeletal
