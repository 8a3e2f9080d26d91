/*
 * Looks up bones, slots, skins, events and animations by exact name. The public methods all go
 * through two templates: IndexByName scans a list from the front, and ByName turns the index it
 * finds into a pointer. The pointers stay owned by the data.
 */
#include "Engine/Platform/Skeletal/SkeletonData.h"

namespace Skeletal
{
namespace
{

// These overloads give the templates one way to read a name, whether the type has a name field or
// a Name() method.
const std::string& ItemName(const BoneData& item)
{
    return item.name;
}
const std::string& ItemName(const SlotData& item)
{
    return item.name;
}
const std::string& ItemName(const EventData& item)
{
    return item.name;
}
const std::string& ItemName(const Skin& item)
{
    return item.Name();
}
const std::string& ItemName(const Animation& item)
{
    return item.Name();
}

// With duplicate names the first item wins. The scan is linear, so callers that look up often do
// better to keep the result.
template <typename Item>
int IndexByName(const std::vector<std::unique_ptr<Item>>& items, const std::string& name)
{
    for (size_t i = 0; i < items.size(); ++i)
    {
        if (ItemName(*items[i]) == name)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Returns a mutable item even from a const list, as a const unique_ptr does not make its target
// const; the const methods above it add that in their return types.
template <typename Item>
Item* ByName(const std::vector<std::unique_ptr<Item>>& items, const std::string& name)
{
    const int index = IndexByName(items, name);
    return index < 0 ? nullptr : items[static_cast<size_t>(index)].get();
}

} // namespace

const BoneData* SkeletonData::FindBone(const std::string& name) const
{
    return ByName(bones, name);
}

int SkeletonData::FindBoneIndex(const std::string& name) const
{
    return IndexByName(bones, name);
}

const SlotData* SkeletonData::FindSlot(const std::string& name) const
{
    return ByName(slots, name);
}

int SkeletonData::FindSlotIndex(const std::string& name) const
{
    return IndexByName(slots, name);
}

const Skin* SkeletonData::FindSkin(const std::string& name) const
{
    return ByName(skins, name);
}

Skin* SkeletonData::FindSkin(const std::string& name)
{
    return ByName(skins, name);
}

const EventData* SkeletonData::FindEvent(const std::string& name) const
{
    return ByName(events, name);
}

const Animation* SkeletonData::FindAnimation(const std::string& name) const
{
    return ByName(animations, name);
}

} // namespace Skeletal
