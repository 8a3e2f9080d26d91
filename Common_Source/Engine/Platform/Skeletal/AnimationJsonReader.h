#pragma once
// Reads the "events" and "animations" sections of a skeleton file: the event definitions, then
// per animation its bone, slot, deform, draw-order and event timelines with their keys and
// curves.

#include "Engine/Platform/Skeletal/JsonSectionReader.h"
#include "Engine/Platform/Skeletal/Timeline.h"

#include <memory>
#include <string>
#include <vector>

namespace Skeletal
{

class BonePairTimeline;
class DeformTimeline;
class DrawOrderTimeline;
class EventTimeline;
class VertexAttachment;

class AnimationJsonReader : public JsonSectionReader
{
public:
    using JsonSectionReader::JsonSectionReader;

    // Needs the bones, slots and skins read.
    void Read(const Json::Value& root);

private:
    using Timelines = std::vector<std::unique_ptr<Timeline>>;

    void ReadEvents(const Json::Value& root);
    void ReadAnimations(const Json::Value& root);
    void ReadAnimation(const Json::Value& map, const std::string& name);
    // Timelines without keys pose nothing and are dropped.
    template <typename T> void AddTimeline(Timelines& timelines, std::unique_ptr<T> timeline);
    // Reads the time of each key (ascending) and, for curve timelines, its curve; returns
    // the keys that are objects, or nothing after a failure.
    std::vector<const Json::Value*> ReadKeys(const Json::Value& keys, Timeline& timeline,
                                             CurveTimeline* curves);
    CurveTimeline::Curve ReadCurve(const Json::Value& key);
    // Walks "bones" or "slots" of an animation: for each named item (found by find) each
    // named key list, handed to visit with the item's index.
    template <typename Visit>
    void ForEachTimeline(const Json::Value& map, const char* key, const char* kind,
                         int (SkeletonData::*find)(const std::string&) const, Visit visit);
    void ReadBoneTimelines(const Json::Value& map, Timelines& out);
    std::unique_ptr<BonePairTimeline> ReadBonePairs(const Json::Value& keys,
                                                    const std::string& type, int boneIndex);
    void ReadSlotTimelines(const Json::Value& map, Timelines& out);
    void ReadDeformTimelines(const Json::Value& map, Timelines& out);
    std::unique_ptr<DeformTimeline>
    ReadDeformKeys(const Json::Value& keys, const VertexAttachment& attachment, int slotIndex);
    std::unique_ptr<DrawOrderTimeline> ReadDrawOrder(const Json::Value& keys);
    // Slots named with an offset move by it; the others keep their relative order in the
    // places left free.
    std::vector<int> ReadDrawOrderOffsets(const Json::Value& offsets);
    std::unique_ptr<EventTimeline> ReadEventKeys(const Json::Value& keys);
};

} // namespace Skeletal
