/*
 * Builds the JSON pieces of a skeleton as plain values that a caller joins together, starting from
 * the header that Skeleton returns. AddLayoutSlot then adds a slot and its skin entry in one step,
 * because the two must agree on the name and on the region "rect". Optional keys are left out when
 * their argument is null or the offset is zero.
 */
#include "SkeletonParts.h"

#include "game/board/AnimNames.h"

namespace Content
{

Json::Value Bone(const char* name, const char* parent, float x, float y)
{
    Json::Value bone;
    bone["name"] = name;
    // A null parent marks the root bone, and any x and y passed with it are dropped.
    if (parent != nullptr)
    {
        bone["parent"] = parent;
        bone["x"] = x;
        bone["y"] = y;
    }
    return bone;
}

Json::Value Slot(const char* name, const char* bone, const char* attachment, const char* blend)
{
    Json::Value slot;
    slot["name"] = name;
    slot["bone"] = bone;
    if (attachment != nullptr)
    {
        slot["attachment"] = attachment;
    }
    if (blend != nullptr)
    {
        slot["blend"] = blend;
    }
    return slot;
}

Json::Value RegionAttachment(float width, float height, float x, float y)
{
    Json::Value attachment;
    attachment["width"] = width;
    attachment["height"] = height;
    if (x != 0.0f || y != 0.0f)
    {
        attachment["x"] = x;
        attachment["y"] = y;
    }
    return attachment;
}

Json::Value Skeleton(const char* hash, float width, float height)
{
    Json::Value json;
    json["skeleton"]["hash"] = hash;
    json["skeleton"]["spine"] = "3.6.53";
    json["skeleton"]["width"] = width;
    json["skeleton"]["height"] = height;
    return json;
}

Json::Value LayoutAttachment(const LayoutRect& rect, float originX, float originY)
{
    const float k = kLayoutToSkeleton;
    // With the origin at 0, a rect from 0 to 96 on both axes becomes 100 wide and 100 high,
    // centred at x 50, y -50.
    return RegionAttachment((rect.x1 - rect.x0) * k, (rect.y1 - rect.y0) * k,
                            ((rect.x0 + rect.x1) * 0.5f - originX) * k,
                            -((rect.y0 + rect.y1) * 0.5f - originY) * k);
}

void AddLayoutSlot(Json::Value& json, const char* bone, const LayoutRect& rect, float originX,
                   float originY)
{
    json["slots"].append(Slot(rect.name.c_str(), bone, "rect"));
    json["skins"]["default"][rect.name]["rect"] = LayoutAttachment(rect, originX, originY);
}

void AddPlainChipMoves(Json::Value& list)
{
    for (const std::string_view name : ChipStateAnimationNames)
    {
        list[std::string(name)] = AnimationKeys().Scale("chip", {{0, 1, 1}}).Value();
    }
    // Set after the loop, so these two replace the still version should the name table hold them
    // too.
    list["up_and_down"] =
        AnimationKeys().Translate("chip", {{0, 0, 0}, {0.2f, 0, 24}, {0.4f, 0, 0}}).Value();
    list["break"] = AnimationKeys()
                        .Scale("chip", {{0, 1, 1}, {0.3f, 1.35f, 1.35f}})
                        .Alpha("chip", {{0, 1, 0}, {0.3f, 0, 0}})
                        .Value();
}

} // namespace Content
