#include "Engine/Platform/Skeletal/SkeletonData.h"

namespace Skeletal
{
namespace
{

template <typename Item>
int IndexByName(const std::vector<std::unique_ptr<Item>>& items, const std::string& name)
{
    for (size_t i = 0; i < items.size(); ++i)
    {
        if (items[i]->name == name)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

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
    for (const auto& skin : skins)
    {
        if (skin->Name() == name)
        {
            return skin.get();
        }
    }
    return nullptr;
}

Skin* SkeletonData::FindSkin(const std::string& name)
{
    return const_cast<Skin*>(static_cast<const SkeletonData*>(this)->FindSkin(name));
}

const EventData* SkeletonData::FindEvent(const std::string& name) const
{
    return ByName(events, name);
}

const Animation* SkeletonData::FindAnimation(const std::string& name) const
{
    for (const auto& animation : animations)
    {
        if (animation->Name() == name)
        {
            return animation.get();
        }
    }
    return nullptr;
}

} // namespace Skeletal
