/*
 * Builds a posable set of bones and slots from shared skeleton data and keeps them, the draw order
 * and the current skin in step. Bones and slots are stored in the data's order, so an index found
 * in the data also selects the live object here. Attachment lookups go through the current skin
 * and then the default one. After bones or the position are changed, UpdateWorldTransform has to
 * run for world transforms to follow.
 */
#include "Engine/Platform/Skeletal/Skeleton.h"

#include "Engine/Platform/Skeletal/SkeletonData.h"

namespace Skeletal
{

Skeleton::Skeleton(const SkeletonData& data) : data_(&data)
{
    // Addresses of earlier bones are handed out while the vector still grows. Reserving the full
    // count prevents a reallocation that would leave those parent pointers dangling.
    bones_.reserve(data.bones.size());
    for (const auto& boneData : data.bones)
    {
        // Relies on the parent having been added already and on its index being its position in
        // data.bones.
        Bone* parent = boneData->parent == nullptr
                           ? nullptr
                           : &bones_[static_cast<size_t>(boneData->parent->index)];
        bones_.emplace_back(*boneData, parent);
    }
    slots_.reserve(data.slots.size());
    for (const auto& slotData : data.slots)
    {
        slots_.emplace_back(*slotData, bones_[static_cast<size_t>(slotData->boneData->index)],
                            *this);
    }
    // The draw order points into slots_, so slots_ must not be resized from here on.
    drawOrder_.reserve(slots_.size());
    for (Slot& slot : slots_)
    {
        drawOrder_.push_back(&slot);
    }
    UpdateWorldTransform();
}

void Skeleton::UpdateWorldTransform()
{
    // Storage order puts parents before children, so a parent is updated before the bones that
    // depend on it.
    for (Bone& bone : bones_)
    {
        bone.UpdateWorldTransform(x, y);
    }
}

void Skeleton::SetToSetupPose()
{
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose()
{
    for (Bone& bone : bones_)
    {
        bone.SetToSetupPose();
    }
}

void Skeleton::SetSlotsToSetupPose()
{
    for (size_t i = 0; i < slots_.size(); ++i)
    {
        // Writes by slot index, so the draw order must still have as many entries as there are
        // slots; callers may reorder it but not shorten it.
        drawOrder_[i] = &slots_[i];
        slots_[i].SetToSetupPose();
    }
}

Bone* Skeleton::FindBone(const std::string& name)
{
    const int index = data_->FindBoneIndex(name);
    return index < 0 ? nullptr : &bones_[static_cast<size_t>(index)];
}

Slot* Skeleton::FindSlot(const std::string& name)
{
    const int index = data_->FindSlotIndex(name);
    return index < 0 ? nullptr : &slots_[static_cast<size_t>(index)];
}

int Skeleton::FindSlotIndex(const std::string& name) const
{
    return data_->FindSlotIndex(name);
}

bool Skeleton::SetSkin(const std::string& name)
{
    const Skin* skin = data_->FindSkin(name);
    if (skin == nullptr)
    {
        return false;
    }
    SetSkin(skin);
    return true;
}

void Skeleton::SetSkin(const Skin* skin)
{
    // A null skin, or the skin already set, changes no slot: passing null only clears skin_, and
    // the attachments on show stay.
    if (skin != nullptr && skin != skin_)
    {
        if (skin_ != nullptr)
        {
            // Runs before skin_ is overwritten, because the old skin is needed to tell which
            // attachments to swap.
            skin->AttachAll(*this, *skin_);
        }
        else
        {
            for (Slot& slot : slots_)
            {
                const std::string& name = slot.data->attachmentName;
                if (name.empty())
                {
                    continue;
                }
                if (const Attachment* attachment = skin->GetAttachment(slot.data->index, name))
                {
                    slot.SetAttachment(attachment);
                }
            }
        }
    }
    skin_ = skin;
}

const Attachment* Skeleton::GetAttachment(int slotIndex, const std::string& name) const
{
    if (skin_ != nullptr)
    {
        if (const Attachment* attachment = skin_->GetAttachment(slotIndex, name))
        {
            return attachment;
        }
    }
    const Skin* fallback = data_->defaultSkin;
    return fallback == nullptr ? nullptr : fallback->GetAttachment(slotIndex, name);
}

bool Skeleton::SetAttachment(const std::string& slotName, const std::string& attachmentName)
{
    Slot* slot = FindSlot(slotName);
    if (slot == nullptr)
    {
        return false;
    }
    if (attachmentName.empty())
    {
        slot->SetAttachment(nullptr);
        return true;
    }
    const Attachment* attachment = GetAttachment(slot->data->index, attachmentName);
    // An unknown attachment leaves the slot showing what it had; only an empty name clears it.
    if (attachment == nullptr)
    {
        return false;
    }
    slot->SetAttachment(attachment);
    return true;
}

} // namespace Skeletal
