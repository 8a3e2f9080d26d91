/*
 * Builds the slot list of the skeleton data, resolving each slot's bone by name, so the bones must
 * be in place first. Array order matters: a slot's position becomes the index by which skins and
 * timelines refer to it. A failure ends the loop after the current slot.
 */
#include "Engine/Platform/Skeletal/SlotJsonReader.h"

#include <memory>
#include <utility>

namespace Skeletal
{

void SlotJsonReader::Read(const Json::Value& root)
{
    const Json::Value* slots = Array(root, "slots");
    if (slots == nullptr)
    {
        return;
    }
    for (Json::ArrayIndex i = 0; i < slots->size() && !Failed(); ++i)
    {
        const Json::Value& map = (*slots)[i];
        if (!map.isObject())
        {
            Fail("a slot is not an object");
            return;
        }
        auto slot = std::make_unique<SlotData>();
        // Taken before the push below, so it equals the position the slot will have: the first
        // gets 0, the second 1.
        slot->index = static_cast<int>(data_->slots.size());
        slot->name = String(map, "name", "");
        // Set as soon as the name is known, so that the failures below can be traced to this slot.
        SetContext("slot " + slot->name);
        if (slot->name.empty())
        {
            Fail("a slot has no name");
        }
        const std::string bone = String(map, "bone", "");
        slot->boneData = data_->FindBone(bone);
        if (slot->boneData == nullptr)
        {
            Fail("slot bone not found: " + bone);
        }
        slot->color = ColorValue(map, "color");
        // An empty name means that the slot shows nothing in the setup pose.
        slot->attachmentName = String(map, "attachment", "");
        slot->blendMode = ReadBlendMode(String(map, "blend", "normal"));
        data_->slots.push_back(std::move(slot));
    }
    ClearContext();
}

BlendMode SlotJsonReader::ReadBlendMode(const std::string& name)
{
    if (name == "normal")
    {
        return BlendMode::Normal;
    }
    if (name == "additive")
    {
        return BlendMode::Additive;
    }
    if (name == "multiply")
    {
        return BlendMode::Multiply;
    }
    if (name == "screen")
    {
        return BlendMode::Screen;
    }
    Fail("unknown blend mode " + name);
    // The value only satisfies the return type; Fail has already marked the read as failed.
    return BlendMode::Normal;
}

} // namespace Skeletal
