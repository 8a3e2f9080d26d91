/*
 * Turns the "events" and "animations" objects of a parsed skeleton file into event definitions and
 * animations stored in data_. Control runs downward from Read: each animation collects its
 * timelines in a local list, and each timeline gets its key times from ReadKeys before its own
 * values are added. ReadKeys hands back one pointer per key, and callers push one value for each,
 * which keeps times, curves and values aligned by index. Names of bones, slots, skins and events
 * are looked up in data_, so those must be there first. A failure recorded with Fail stops the
 * loops, and the animation being read is not stored.
 */
#include "Engine/Platform/Skeletal/AnimationJsonReader.h"

#include "Engine/Platform/Skeletal/Animation.h"
#include "Engine/Platform/Skeletal/Attachment.h"
#include "Engine/Platform/Skeletal/BoneTimelines.h"
#include "Engine/Platform/Skeletal/Event.h"
#include "Engine/Platform/Skeletal/SkeletonTimelines.h"
#include "Engine/Platform/Skeletal/SlotTimelines.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace Skeletal
{

void AnimationJsonReader::Read(const Json::Value& root)
{
    // Event keys inside the animations are resolved with FindEvent, so the definitions must be in
    // data_ before the first animation is read.
    ReadEvents(root);
    ReadAnimations(root);
}

void AnimationJsonReader::ReadEvents(const Json::Value& root)
{
    const Json::Value* events = Object(root, "events");
    if (events == nullptr)
    {
        return;
    }
    for (auto it = events->begin(); it != events->end() && !Failed(); ++it)
    {
        SetContext("event " + it.name());
        if (!it->isObject())
        {
            Fail("not an object");
            break;
        }
        // The definition lives in its own heap block, so its address stays the same while the
        // events list grows. Event keys keep that address in Event::data.
        auto event = std::make_unique<EventData>();
        event->name = it.name();
        // These three values are also the fallbacks for keys that fire the event without giving
        // their own; see ReadEventKeys.
        event->intValue = Int(*it, "int", 0);
        event->floatValue = Float(*it, "float", 0.0f);
        event->stringValue = String(*it, "string", "");
        data_->events.push_back(std::move(event));
    }
    ClearContext();
}

void AnimationJsonReader::ReadAnimations(const Json::Value& root)
{
    const Json::Value* animations = Object(root, "animations");
    if (animations == nullptr)
    {
        return;
    }
    for (auto it = animations->begin(); it != animations->end() && !Failed(); ++it)
    {
        SetContext("animation " + it.name());
        if (!it->isObject())
        {
            Fail("not an object");
            break;
        }
        ReadAnimation(*it, it.name());
    }
    ClearContext();
}

// Builds one animation. The timelines stay in a local vector until everything has been read, so a
// failure at any point throws them away and data_ gets no half-read animation.
void AnimationJsonReader::ReadAnimation(const Json::Value& map, const std::string& name)
{
    std::vector<std::unique_ptr<Timeline>> timelines;
    ReadBoneTimelines(map, timelines);
    ReadSlotTimelines(map, timelines);
    ReadDeformTimelines(map, timelines);
    // Both spellings of the key are accepted. The one with the capital O wins when both are
    // present.
    const char* drawOrderKey = Member(map, "drawOrder") != nullptr ? "drawOrder" : "draworder";
    if (const Json::Value* keys = Array(map, drawOrderKey))
    {
        AddTimeline(timelines, ReadDrawOrder(*keys));
    }
    if (const Json::Value* keys = Array(map, "events"))
    {
        AddTimeline(timelines, ReadEventKeys(*keys));
    }
    if (Failed())
    {
        return;
    }
    // The animation lasts as long as its longest timeline: timelines of 0.5 and 1.2 seconds give
    // 1.2. Without any timelines it is 0, a length that AnimationState handles separately when it
    // loops or queues an animation.
    float duration = 0.0f;
    for (const auto& timeline : timelines)
    {
        duration = std::max(duration, timeline->Duration());
    }
    data_->animations.push_back(std::make_unique<Animation>(name, std::move(timelines), duration));
}

template <typename T>
void AnimationJsonReader::AddTimeline(std::vector<std::unique_ptr<Timeline>>& timelines,
                                      std::unique_ptr<T> timeline)
{
    // Code that applies a timeline may rely on at least one key:
    // AnimationState::ApplyRotateTimeline reads times.front() without a check. This filter is what
    // makes that hold for timelines read here.
    if (timeline && !timeline->times.empty())
    {
        timelines.push_back(std::move(timeline));
    }
}

std::vector<const Json::Value*>
AnimationJsonReader::ReadKeys(const Json::Value& keys, Timeline& timeline, CurveTimeline* curves)
{
    // The pointers lead into the parsed JSON and own nothing, so they are good only while the
    // document passed to Read is alive and unchanged.
    std::vector<const Json::Value*> objects;
    for (Json::ArrayIndex i = 0; i < keys.size() && !Failed(); ++i)
    {
        const Json::Value& key = keys[i];
        if (!key.isObject())
        {
            Fail("a key is not an object");
            break;
        }
        // A missing time counts as 0, which suits a first key. Equal times pass, so 0, 0.5, 0.5 is
        // accepted, but a key without a time after one at 0.5 reads as 0 and fails the order
        // check.
        const float time = Float(key, "time", 0.0f);
        if (!timeline.times.empty() && time < timeline.times.back())
        {
            Fail("keys are not in time order");
            break;
        }
        timeline.times.push_back(time);
        if (curves != nullptr)
        {
            // Every key adds a curve, even one that names none, so that curves[i] belongs to
            // times[i].
            curves->curves.push_back(ReadCurve(key));
        }
        objects.push_back(&key);
    }
    if (Failed())
    {
        // With nothing returned, the caller's loop does not run. The timeline may then hold times
        // without matching values, which is harmless because ReadAnimation discards all timelines
        // after a failure.
        objects.clear();
    }
    return objects;
}

// A missing or null curve and the name "linear" all give the default Curve. The name "stepped"
// sets its own type, and an array must hold exactly four numbers: [0.25, 0, 0.75, 1] gives control
// points (0.25, 0) and (0.75, 1). In the failing cases a curve is still returned, so the caller
// has to look at Failed.
CurveTimeline::Curve AnimationJsonReader::ReadCurve(const Json::Value& key)
{
    CurveTimeline::Curve curve;
    const Json::Value* value = Member(key, "curve");
    if (value == nullptr || value->isNull())
    {
        return curve;
    }
    if (value->isString())
    {
        const std::string name = value->asString();
        if (name == "stepped")
        {
            curve.type = CurveTimeline::CurveType::Stepped;
        }
        else if (name != "linear")
        {
            Fail("unknown curve " + name);
        }
        return curve;
    }
    std::vector<float> numbers;
    if (!value->isArray() || !Numbers(*value, numbers, 1.0f) || numbers.size() != 4)
    {
        Fail("a curve is not \"stepped\" or four numbers");
        return curve;
    }
    curve.type = CurveTimeline::CurveType::Bezier;
    curve.cx1 = numbers[0];
    curve.cy1 = numbers[1];
    curve.cx2 = numbers[2];
    curve.cy2 = numbers[3];
    return curve;
}

// The lookup comes in as a pointer to a SkeletonData member function, so bones and slots share
// this walk and differ only in find and in what visit does with each key list.
template <typename Visit>
void AnimationJsonReader::ForEachTimeline(const Json::Value& map, const char* key, const char* kind,
                                          int (SkeletonData::*find)(const std::string&) const,
                                          Visit visit)
{
    const Json::Value* items = Object(map, key);
    if (items == nullptr)
    {
        return;
    }
    for (auto itemIt = items->begin(); itemIt != items->end() && !Failed(); ++itemIt)
    {
        const int index = ((*data_).*find)(itemIt.name());
        // A negative index means that the name is unknown to the skeleton. That fails the whole
        // read instead of skipping the item, since its keys would have no target.
        if (index < 0 || !itemIt->isObject())
        {
            Fail(std::string(kind) + " not found or not an object: " + itemIt.name());
            return;
        }
        for (auto it = itemIt->begin(); it != itemIt->end() && !Failed(); ++it)
        {
            if (!it->isArray())
            {
                Fail("timeline " + it.name() + " is not an array");
                return;
            }
            visit(index, it.name(), *it);
        }
    }
}

void AnimationJsonReader::ReadBoneTimelines(const Json::Value& map,
                                            std::vector<std::unique_ptr<Timeline>>& out)
{
    ForEachTimeline(map, "bones", "bone", &SkeletonData::FindBoneIndex,
                    [&](int boneIndex, const std::string& type, const Json::Value& keys)
                    {
                        if (type == "rotate")
                        {
                            auto timeline = std::make_unique<RotateTimeline>();
                            timeline->boneIndex = boneIndex;
                            // The same object is passed twice, once as the Timeline that takes the
                            // times and once as the CurveTimeline that takes the curves.
                            for (const Json::Value* key : ReadKeys(keys, *timeline, timeline.get()))
                            {
                                // Angles are relative to the setup pose, as ApplyRotateTimeline
                                // adds them to the bone's setup rotation. A missing angle
                                // therefore means no turn away from it.
                                timeline->angles.push_back(Float(*key, "angle", 0.0f));
                            }
                            AddTimeline(out, std::move(timeline));
                        }
                        else if (type == "translate" || type == "scale" || type == "shear")
                        {
                            AddTimeline(out, ReadBonePairs(keys, type, boneIndex));
                        }
                        // Other bone timelines of later versions are ignored.
                    });
}

// Reads the three bone timelines whose keys are x and y pairs. A missing number must mean "no
// change", which is 1 for scale and 0 for the other two, and only translation is a length that
// follows scale_. With scale_ at 0.5, a translate key with just x = 10 gives {5, 0}, while an
// empty scale key gives {1, 1}.
std::unique_ptr<BonePairTimeline>
AnimationJsonReader::ReadBonePairs(const Json::Value& keys, const std::string& type, int boneIndex)
{
    std::unique_ptr<BonePairTimeline> timeline;
    float fallback = 0.0f;
    float factor = 1.0f;
    if (type == "translate")
    {
        timeline = std::make_unique<TranslateTimeline>();
        factor = scale_;
    }
    else if (type == "scale")
    {
        timeline = std::make_unique<ScaleTimeline>();
        fallback = 1.0f;
    }
    else
    {
        timeline = std::make_unique<ShearTimeline>();
    }
    timeline->boneIndex = boneIndex;
    for (const Json::Value* key : ReadKeys(keys, *timeline, timeline.get()))
    {
        timeline->values.push_back(
            {Float(*key, "x", fallback) * factor, Float(*key, "y", fallback) * factor});
    }
    return timeline;
}

void AnimationJsonReader::ReadSlotTimelines(const Json::Value& map,
                                            std::vector<std::unique_ptr<Timeline>>& out)
{
    ForEachTimeline(map, "slots", "slot", &SkeletonData::FindSlotIndex,
                    [&](int slotIndex, const std::string& type, const Json::Value& keys)
                    {
                        // Type names other than the three handled here are passed over without
                        // failing.
                        if (type == "attachment")
                        {
                            auto timeline = std::make_unique<AttachmentTimeline>();
                            timeline->slotIndex = slotIndex;
                            // Attachment names cannot be blended, so no curves are read for them.
                            for (const Json::Value* key : ReadKeys(keys, *timeline, nullptr))
                            {
                                timeline->names.push_back(String(*key, "name", ""));
                            }
                            AddTimeline(out, std::move(timeline));
                        }
                        else if (type == "color" || type == "twoColor")
                        {
                            // The dark colour of two-colour tinting is not drawn; the light one
                            // is.
                            const char* colorKey = type == "color" ? "color" : "light";
                            auto timeline = std::make_unique<ColorTimeline>();
                            timeline->slotIndex = slotIndex;
                            for (const Json::Value* key : ReadKeys(keys, *timeline, timeline.get()))
                            {
                                timeline->colors.push_back(ColorValue(*key, colorKey));
                            }
                            AddTimeline(out, std::move(timeline));
                        }
                    });
}

// Deform keys sit one level deeper than bone and slot keys, by skin, then slot, then attachment,
// so ForEachTimeline does not fit and the levels are walked here.
void AnimationJsonReader::ReadDeformTimelines(const Json::Value& map,
                                              std::vector<std::unique_ptr<Timeline>>& out)
{
    const Json::Value* deform = Object(map, "deform");
    if (deform == nullptr)
    {
        return;
    }
    for (auto skinIt = deform->begin(); skinIt != deform->end() && !Failed(); ++skinIt)
    {
        const Skin* skin = data_->FindSkin(skinIt.name());
        if (skin == nullptr || !skinIt->isObject())
        {
            Fail("deform skin not found: " + skinIt.name());
            return;
        }
        for (auto slotIt = skinIt->begin(); slotIt != skinIt->end() && !Failed(); ++slotIt)
        {
            const int slotIndex = data_->FindSlotIndex(slotIt.name());
            if (slotIndex < 0 || !slotIt->isObject())
            {
                Fail("deform slot not found: " + slotIt.name());
                return;
            }
            for (auto it = slotIt->begin(); it != slotIt->end() && !Failed(); ++it)
            {
                // The cast gives null both when the skin has no such attachment and when the
                // attachment has no vertices to deform, so one check covers both.
                const auto* attachment = dynamic_cast<const VertexAttachment*>(
                    skin->GetAttachment(slotIndex, it.name()));
                if (attachment == nullptr || !it->isArray())
                {
                    Fail("deform attachment not found: " + it.name());
                    return;
                }
                AddTimeline(out, ReadDeformKeys(*it, *attachment, slotIndex));
            }
        }
    }
}

std::unique_ptr<DeformTimeline>
AnimationJsonReader::ReadDeformKeys(const Json::Value& keys, const VertexAttachment& attachment,
                                    int slotIndex)
{
    auto timeline = std::make_unique<DeformTimeline>();
    timeline->slotIndex = slotIndex;
    timeline->attachment = &attachment;
    const bool weighted = !attachment.bones.empty();
    const std::vector<float>& setup = attachment.vertices;
    // Weighted setup data takes three floats for every two that a key can offset, so 30 setup
    // floats give a length of 20. Unweighted data matches one to one.
    const size_t length = weighted ? setup.size() / 3 * 2 : setup.size();
    for (const Json::Value* key : ReadKeys(keys, *timeline, timeline.get()))
    {
        // A key may list just the run of values that changes. The rest stays 0, meaning no offset:
        // with a length of 8, four numbers at offset 2 fill places 2 to 5.
        std::vector<float> vertices(length, 0.0f);
        std::vector<float> keyed;
        const Json::Value* array = Array(*key, "vertices");
        if (array != nullptr && Numbers(*array, keyed, scale_))
        {
            const int start = Int(*key, "offset", 0);
            // The sign is tested first because a negative start would turn into a huge value in
            // the cast to size_t.
            if (start < 0 || static_cast<size_t>(start) + keyed.size() > length)
            {
                Fail("deform vertices out of range");
                break;
            }
            std::copy(keyed.begin(), keyed.end(), vertices.begin() + start);
        }
        if (!weighted)
        {
            // Unweighted frames are stored as final positions, setup plus offset. Weighted frames
            // stay pure offsets, so code using frameVertices must tell the two apart.
            for (size_t i = 0; i < length; ++i)
            {
                vertices[i] += setup[i];
            }
        }
        timeline->frameVertices.push_back(std::move(vertices));
    }
    return timeline;
}

std::unique_ptr<DrawOrderTimeline> AnimationJsonReader::ReadDrawOrder(const Json::Value& keys)
{
    auto timeline = std::make_unique<DrawOrderTimeline>();
    for (const Json::Value* key : ReadKeys(keys, *timeline, nullptr))
    {
        const Json::Value* offsets = Array(*key, "offsets");
        if (offsets == nullptr)
        {
            // A key without offsets still adds an entry, an empty one, to keep drawOrders in step
            // with times.
            timeline->drawOrders.emplace_back();
            continue;
        }
        timeline->drawOrders.push_back(ReadDrawOrderOffsets(*offsets));
    }
    return timeline;
}

// The result maps each draw position to a slot index. With four slots and slot 0 moved by 2,
// position 2 takes slot 0, slots 1, 2 and 3 are unchanged, and filling the free positions from the
// back gives 1, 2, 0, 3.
std::vector<int> AnimationJsonReader::ReadDrawOrderOffsets(const Json::Value& offsets)
{
    const int slotCount = static_cast<int>(data_->slots.size());
    std::vector<int> drawOrder(static_cast<size_t>(slotCount), -1);
    std::vector<int> unchanged;
    int original = 0;
    for (Json::ArrayIndex i = 0; i < offsets.size() && !Failed(); ++i)
    {
        const Json::Value& entry = offsets[i];
        const int slotIndex = data_->FindSlotIndex(String(entry, "slot", ""));
        // The sum is made in 64 bits so that an extreme offset cannot overflow before the range
        // check.
        const int64_t target = static_cast<int64_t>(slotIndex) + Int(entry, "offset", 0);
        // Entries must come in rising slot order. The test against original rejects an unknown
        // slot (-1), a slot named twice and one out of order, and the range checks stand before
        // the lookup in drawOrder that depends on them.
        if (!entry.isObject() || slotIndex < original || target < 0 || target >= slotCount ||
            drawOrder[static_cast<size_t>(target)] != -1)
        {
            Fail("bad draw order offset");
            break;
        }
        while (original != slotIndex)
        {
            unchanged.push_back(original++);
        }
        drawOrder[static_cast<size_t>(target)] = original++;
    }
    while (original < slotCount)
    {
        unchanged.push_back(original++);
    }
    // Each entry uses up one slot and one position, so there are as many unchanged slots as free
    // positions and back() always has an element. Going backwards pairs the highest slot with the
    // last free position, which preserves their order.
    for (int i = slotCount - 1; i >= 0 && !Failed(); --i)
    {
        if (drawOrder[static_cast<size_t>(i)] == -1)
        {
            drawOrder[static_cast<size_t>(i)] = unchanged.back();
            unchanged.pop_back();
        }
    }
    return drawOrder;
}

std::unique_ptr<EventTimeline> AnimationJsonReader::ReadEventKeys(const Json::Value& keys)
{
    auto timeline = std::make_unique<EventTimeline>();
    for (const Json::Value* key : ReadKeys(keys, *timeline, nullptr))
    {
        const std::string name = String(*key, "name", "");
        const EventData* eventData = data_->FindEvent(name);
        if (eventData == nullptr)
        {
            Fail("event not found: " + name);
            break;
        }
        Event event;
        event.data = eventData;
        // One event is pushed per key, so the number pushed so far is the index of the key at
        // hand.
        event.time = timeline->times[timeline->events.size()];
        event.intValue = Int(*key, "int", eventData->intValue);
        event.floatValue = Float(*key, "float", eventData->floatValue);
        event.stringValue = String(*key, "string", eventData->stringValue);
        timeline->events.push_back(std::move(event));
    }
    return timeline;
}

} // namespace Skeletal
