/*
 * Keeps a slot's current colour, attachment and deform, and returns them to the setup values. The
 * deform belongs to the attachment being shown, so changing the attachment goes through
 * SetAttachment, which discards it.
 */
#include "Engine/Platform/Skeletal/Slot.h"

#include "Engine/Platform/Skeletal/Skeleton.h"
#include "Engine/Platform/Skeletal/SkeletonData.h"

namespace Skeletal
{

Slot::Slot(const SlotData& slotData, Bone& slotBone, Skeleton& owner)
    : data(&slotData), bone(&slotBone), skeleton(&owner)
{
    // Looks up the setup attachment through the owner, which must be able to answer that while its
    // slots are still being built.
    SetToSetupPose();
}

void Slot::SetAttachment(const Attachment* item)
{
    // Setting the same attachment again keeps its deform, so a timeline may do so each frame.
    if (attachment == item)
    {
        return;
    }
    attachment = item;
    deform.clear();
}

void Slot::SetToSetupPose()
{
    color = data->color;
    if (data->attachmentName.empty())
    {
        SetAttachment(nullptr);
        return;
    }
    // Without this, SetAttachment would return early when the setup attachment is already shown
    // and its deform would survive the reset.
    attachment = nullptr;
    SetAttachment(skeleton->GetAttachment(data->index, data->attachmentName));
}

} // namespace Skeletal
