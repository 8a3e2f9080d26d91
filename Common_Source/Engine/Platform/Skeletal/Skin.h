#pragma once

#include "Engine/Platform/Skeletal/Attachment.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace Skeletal
{

class Skeleton;

// Attachments by slot index and the name the slots and timelines use.
class Skin
{
public:
    explicit Skin(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    void AddAttachment(int slotIndex, const std::string& name, std::unique_ptr<Attachment> item);
    const Attachment* GetAttachment(int slotIndex, const std::string& name) const;
    Attachment* GetAttachment(int slotIndex, const std::string& name);
    // Where a slot shows an attachment of the old skin, shows this skin's one of that name.
    void AttachAll(Skeleton& skeleton, const Skin& oldSkin) const;

    using AttachmentMap = std::map<std::pair<int, std::string>, std::unique_ptr<Attachment>>;
    // Every attachment by slot index and name.
    const AttachmentMap& Attachments() const { return attachments_; }
    AttachmentMap& Attachments() { return attachments_; }

private:
    std::string name_;
    AttachmentMap attachments_;
};

} // namespace Skeletal
