#pragma once

#include "Engine/Platform/Skeletal/Animation.h"
#include "Engine/Platform/Skeletal/Color.h"
#include "Engine/Platform/Skeletal/Event.h"
#include "Engine/Platform/Skeletal/Skin.h"

#include <memory>
#include <string>
#include <vector>

namespace Skeletal
{

// What a bone takes over from its parent's world transform.
enum class TransformMode
{
    Normal,
    OnlyTranslation,
    NoRotationOrReflection,
    NoScale,
    NoScaleOrReflection
};

enum class BlendMode
{
    Normal,
    Additive,
    Multiply,
    Screen
};

struct BoneData
{
    int index = 0;
    std::string name;
    // Null for a root; parents always come before their children.
    const BoneData* parent = nullptr;
    float length = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float shearX = 0.0f;
    float shearY = 0.0f;
    TransformMode transformMode = TransformMode::Normal;
};

struct SlotData
{
    int index = 0;
    std::string name;
    const BoneData* boneData = nullptr;
    Color color;
    // Empty when the slot shows nothing in the setup pose.
    std::string attachmentName;
    BlendMode blendMode = BlendMode::Normal;
};

// The shared, read-only part of a skeleton: many skeletons may pose one data.
class SkeletonData
{
public:
    std::vector<std::unique_ptr<BoneData>> bones;
    std::vector<std::unique_ptr<SlotData>> slots;
    std::vector<std::unique_ptr<Skin>> skins;
    const Skin* defaultSkin = nullptr;
    std::vector<std::unique_ptr<EventData>> events;
    std::vector<std::unique_ptr<Animation>> animations;
    float width = 0.0f;
    float height = 0.0f;
    std::string version;

    // Exact name lookups; null (or -1) when absent.
    const BoneData* FindBone(const std::string& name) const;
    int FindBoneIndex(const std::string& name) const;
    const SlotData* FindSlot(const std::string& name) const;
    int FindSlotIndex(const std::string& name) const;
    const Skin* FindSkin(const std::string& name) const;
    Skin* FindSkin(const std::string& name);
    const EventData* FindEvent(const std::string& name) const;
    const Animation* FindAnimation(const std::string& name) const;
};

} // namespace Skeletal
