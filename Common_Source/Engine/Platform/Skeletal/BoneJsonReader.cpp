/*
 * Appends one BoneData per entry of the "bones" array to the skeleton being built, in file order.
 * A missing array is accepted and leaves the skeleton without added bones. Errors go through Fail,
 * which does not leave the current iteration: the rest of the bone is still read and stored, and
 * the loop condition then stops before the next one.
 */
#include "Engine/Platform/Skeletal/BoneJsonReader.h"

#include <array>
#include <memory>
#include <utility>

namespace Skeletal
{

void BoneJsonReader::Read(const Json::Value& root)
{
    const Json::Value* bones = Array(root, "bones");
    if (bones == nullptr)
    {
        return;
    }
    for (Json::ArrayIndex i = 0; i < bones->size() && !Failed(); ++i)
    {
        const Json::Value& map = (*bones)[i];
        if (!map.isObject())
        {
            Fail("a bone is not an object");
            return;
        }
        auto bone = std::make_unique<BoneData>();
        // The index is the bone's position in the list, so it must be taken before the push below.
        bone->index = static_cast<int>(data_->bones.size());
        bone->name = String(map, "name", "");
        SetContext("bone " + bone->name);
        if (bone->name.empty())
        {
            Fail("a bone has no name");
        }
        const std::string parent = String(map, "parent", "");
        if (!parent.empty())
        {
            // This bone is not in the list yet, so naming itself or a later bone as parent fails.
            bone->parent = data_->FindBone(parent);
            if (bone->parent == nullptr)
            {
                Fail("parent bone not found: " + parent);
            }
        }
        // Only lengths and positions take the load scale; angles and scale factors do not depend
        // on units.
        bone->length = Float(map, "length", 0.0f) * scale_;
        bone->x = Float(map, "x", 0.0f) * scale_;
        bone->y = Float(map, "y", 0.0f) * scale_;
        bone->rotation = Float(map, "rotation", 0.0f);
        bone->scaleX = Float(map, "scaleX", 1.0f);
        bone->scaleY = Float(map, "scaleY", 1.0f);
        bone->shearX = Float(map, "shearX", 0.0f);
        bone->shearY = Float(map, "shearY", 0.0f);
        bone->transformMode = ReadTransformMode(String(map, "transform", "normal"));
        data_->bones.push_back(std::move(bone));
    }
    ClearContext();
}

TransformMode BoneJsonReader::ReadTransformMode(const std::string& name)
{
    static const std::array<std::pair<const char*, TransformMode>, 5> kModes{{
        {"normal", TransformMode::Normal},
        {"onlyTranslation", TransformMode::OnlyTranslation},
        {"noRotationOrReflection", TransformMode::NoRotationOrReflection},
        {"noScale", TransformMode::NoScale},
        {"noScaleOrReflection", TransformMode::NoScaleOrReflection},
    }};
    for (const auto& [key, mode] : kModes)
    {
        if (name == key)
        {
            return mode;
        }
    }
    // The returned mode only lets reading carry on, as the failure is already recorded.
    Fail("unknown transform mode " + name);
    return TransformMode::Normal;
}

} // namespace Skeletal
