#pragma once

#include "Engine/Platform/Skeletal/Bone.h"
#include "Engine/Platform/Skeletal/Color.h"
#include "Engine/Platform/Skeletal/Slot.h"

#include <string>
#include <vector>

namespace Skeletal
{

class Attachment;
class SkeletonData;
class Skin;

// One posed instance of skeleton data. The data must outlive it.
class Skeleton
{
public:
    explicit Skeleton(const SkeletonData& data);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    const SkeletonData& Data() const { return *data_; }
    std::vector<Bone>& Bones() { return bones_; }
    const std::vector<Bone>& Bones() const { return bones_; }
    std::vector<Slot>& Slots() { return slots_; }
    const std::vector<Slot>& Slots() const { return slots_; }
    std::vector<Slot*>& DrawOrder() { return drawOrder_; }
    const std::vector<Slot*>& DrawOrder() const { return drawOrder_; }
    const Skin* GetSkin() const { return skin_; }

    Color color;
    float x = 0.0f;
    float y = 0.0f;
    float time = 0.0f;

    void Update(float delta) { time += delta; }
    void UpdateWorldTransform();
    void SetToSetupPose();
    void SetBonesToSetupPose();
    // Slot colours and attachments, and the draw order, back to the setup pose.
    void SetSlotsToSetupPose();

    Bone* FindBone(const std::string& name);
    Slot* FindSlot(const std::string& name);
    int FindSlotIndex(const std::string& name) const;

    // False (skin unchanged) when the data has no skin of that name.
    bool SetSkin(const std::string& name);
    // Slots showing an attachment of the old skin switch to the new skin's one of that
    // name; without an old skin, slots take their setup attachment from the new skin.
    void SetSkin(const Skin* skin);
    // From the current skin, then the default skin.
    const Attachment* GetAttachment(int slotIndex, const std::string& name) const;
    // An empty attachment name clears the slot. False when slot or attachment is unknown.
    bool SetAttachment(const std::string& slotName, const std::string& attachmentName);

private:
    const SkeletonData* data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::vector<Slot*> drawOrder_;
    const Skin* skin_ = nullptr;
};

} // namespace Skeletal
