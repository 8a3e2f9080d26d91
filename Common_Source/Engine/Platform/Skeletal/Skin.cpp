/*
 * Owns attachments in a map keyed by slot index and name, and lends out raw pointers that are
 * valid while the entry exists. Switching skins compares those pointers to find the slots still
 * showing something from the old skin.
 */
#include "Engine/Platform/Skeletal/Skin.h"

#include "Engine/Platform/Skeletal/Skeleton.h"
#include "Engine/Platform/Skeletal/Slot.h"

namespace Skeletal
{

void Skin::AddAttachment(int slotIndex, const std::string& name, std::unique_ptr<Attachment> item)
{
    // An entry already stored under the same key is replaced and destroyed.
    attachments_[{slotIndex, name}] = std::move(item);
}

const Attachment* Skin::GetAttachment(int slotIndex, const std::string& name) const
{
    const auto found = attachments_.find({slotIndex, name});
    return found == attachments_.end() ? nullptr : found->second.get();
}

Attachment* Skin::GetAttachment(int slotIndex, const std::string& name)
{
    const auto found = attachments_.find({slotIndex, name});
    return found == attachments_.end() ? nullptr : found->second.get();
}

void Skin::AttachAll(Skeleton& skeleton, const Skin& oldSkin) const
{
    for (const auto& [key, attachment] : oldSkin.attachments_)
    {
        Slot& slot = skeleton.Slots()[static_cast<size_t>(key.first)];
        // Compares identity, not name, so a slot showing another attachment is left alone. A slot
        // whose attachment has no counterpart in this skin keeps the old one, so the old skin must
        // stay alive.
        if (slot.attachment != attachment.get())
        {
            continue;
        }
        if (const Attachment* replacement = GetAttachment(key.first, key.second))
        {
            slot.SetAttachment(replacement);
        }
    }
}

} // namespace Skeletal
