#include "Engine/Platform/Skeletal/SkeletonJson.h"

#include "Engine/Platform/Skeletal/Atlas.h"
#include "Engine/Platform/Skeletal/BoneTimelines.h"
#include "Engine/Platform/Skeletal/Hooks.h"
#include "Engine/Platform/Skeletal/MeshAttachment.h"
#include "Engine/Platform/Skeletal/RegionAttachment.h"
#include "Engine/Platform/Skeletal/SkeletonTimelines.h"
#include "Engine/Platform/Skeletal/SlotTimelines.h"

#include <json/json.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <exception>
#include <limits>

namespace Skeletal
{
namespace
{

// Mesh triangles index vertices with 16 bits.
constexpr int kMaxVertices = 65536;

const Json::Value* Member(const Json::Value& object, const char* key)
{
    if (!object.isObject())
    {
        return nullptr;
    }
    return object.find(key, key + std::strlen(key));
}

std::optional<float> HexByte(std::string_view text, size_t at)
{
    float value = 0.0f;
    for (size_t i = at; i < at + 2; ++i)
    {
        const char ch = text[i];
        int digit = 0;
        if (ch >= '0' && ch <= '9')
        {
            digit = ch - '0';
        }
        else if (ch >= 'a' && ch <= 'f')
        {
            digit = ch - 'a' + 10;
        }
        else if (ch >= 'A' && ch <= 'F')
        {
            digit = ch - 'A' + 10;
        }
        else
        {
            return std::nullopt;
        }
        value = value * 16.0f + static_cast<float>(digit);
    }
    return value / 255.0f;
}

// "RRGGBBAA", or "RRGGBB" with full alpha.
std::optional<Color> ParseColor(std::string_view text)
{
    if (text.size() != 8 && text.size() != 6)
    {
        return std::nullopt;
    }
    std::array<float, 4> channels{1.0f, 1.0f, 1.0f, 1.0f};
    for (size_t i = 0; i < text.size() / 2; ++i)
    {
        const auto channel = HexByte(text, i * 2);
        if (!channel)
        {
            return std::nullopt;
        }
        channels[i] = *channel;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

struct PendingLinkedMesh
{
    MeshAttachment* mesh;
    std::string skin;
    int slotIndex;
    std::string parent;
};

class Reader
{
public:
    Reader(const Atlas* atlas, float scale) : atlas_(atlas), scale_(scale) {}

    std::unique_ptr<SkeletonData> Read(const Json::Value& root, std::string& error)
    {
        data_ = std::make_unique<SkeletonData>();
        if (!root.isObject())
        {
            Fail("the root is not an object");
        }
        else
        {
            ReadHeader(root);
            ReadBones(root);
            ReadSlots(root);
            ReadSkins(root);
            ResolveLinkedMeshes();
            ReadEvents(root);
            ReadAnimations(root);
        }
        if (failed_)
        {
            error = "Invalid skeleton JSON: " + message_;
            return nullptr;
        }
        return std::move(data_);
    }

private:
    // Records the first failure; later reads go on harmlessly and are discarded.
    void Fail(const std::string& what)
    {
        if (!failed_)
        {
            failed_ = true;
            message_ = context_.empty() ? what : context_ + ": " + what;
        }
    }

    float Float(const Json::Value& object, const char* key, float fallback)
    {
        const Json::Value* value = Member(object, key);
        if (value == nullptr || value->isNull())
        {
            return fallback;
        }
        if (!value->isNumeric())
        {
            Fail(std::string("\"") + key + "\" is not a number");
            return fallback;
        }
        return value->asFloat();
    }

    int Int(const Json::Value& object, const char* key, int fallback)
    {
        const Json::Value* value = Member(object, key);
        if (value == nullptr || value->isNull())
        {
            return fallback;
        }
        return AsInt(*value, key, fallback);
    }

    int AsInt(const Json::Value& value, const char* what, int fallback)
    {
        if (!value.isNumeric())
        {
            Fail(std::string("\"") + what + "\" is not a number");
            return fallback;
        }
        const double number = value.asDouble();
        if (number != std::floor(number) || number < std::numeric_limits<int>::min() ||
            number > std::numeric_limits<int>::max())
        {
            Fail(std::string("\"") + what + "\" is not an integer");
            return fallback;
        }
        return static_cast<int>(number);
    }

    bool Bool(const Json::Value& object, const char* key, bool fallback)
    {
        const Json::Value* value = Member(object, key);
        if (value == nullptr || value->isNull())
        {
            return fallback;
        }
        if (!value->isBool())
        {
            Fail(std::string("\"") + key + "\" is not a boolean");
            return fallback;
        }
        return value->asBool();
    }

    std::string String(const Json::Value& object, const char* key, const std::string& fallback)
    {
        const Json::Value* value = Member(object, key);
        if (value == nullptr || value->isNull())
        {
            return fallback;
        }
        if (!value->isString())
        {
            Fail(std::string("\"") + key + "\" is not a string");
            return fallback;
        }
        return value->asString();
    }

    Color ColorValue(const Json::Value& object, const char* key)
    {
        const std::string text = String(object, key, "");
        if (text.empty())
        {
            return Color{};
        }
        const auto color = ParseColor(text);
        if (!color)
        {
            Fail(std::string("\"") + key + "\" is not a colour");
            return Color{};
        }
        return *color;
    }

    // An array member; null (and a failure when present with another type) otherwise.
    const Json::Value* Array(const Json::Value& object, const char* key)
    {
        const Json::Value* value = Member(object, key);
        if (value == nullptr || value->isNull())
        {
            return nullptr;
        }
        if (!value->isArray())
        {
            Fail(std::string("\"") + key + "\" is not an array");
            return nullptr;
        }
        return value;
    }

    const Json::Value* Object(const Json::Value& object, const char* key)
    {
        const Json::Value* value = Member(object, key);
        if (value == nullptr || value->isNull())
        {
            return nullptr;
        }
        if (!value->isObject())
        {
            Fail(std::string("\"") + key + "\" is not an object");
            return nullptr;
        }
        return value;
    }

    bool Numbers(const Json::Value& array, std::vector<float>& out, float factor)
    {
        out.clear();
        out.reserve(array.size());
        for (Json::ArrayIndex i = 0; i < array.size(); ++i)
        {
            if (!array[i].isNumeric())
            {
                Fail("an array holds a value that is not a number");
                return false;
            }
            out.push_back(array[i].asFloat() * factor);
        }
        return true;
    }

    void ReadHeader(const Json::Value& root)
    {
        const Json::Value* skeleton = Object(root, "skeleton");
        if (skeleton == nullptr)
        {
            return;
        }
        data_->version = String(*skeleton, "spine", "");
        data_->width = Float(*skeleton, "width", 0.0f);
        data_->height = Float(*skeleton, "height", 0.0f);
    }

    void ReadBones(const Json::Value& root)
    {
        const Json::Value* bones = Array(root, "bones");
        if (bones == nullptr)
        {
            return;
        }
        for (Json::ArrayIndex i = 0; i < bones->size() && !failed_; ++i)
        {
            const Json::Value& map = (*bones)[i];
            if (!map.isObject())
            {
                Fail("a bone is not an object");
                return;
            }
            auto bone = std::make_unique<BoneData>();
            bone->index = static_cast<int>(data_->bones.size());
            bone->name = String(map, "name", "");
            context_ = "bone " + bone->name;
            if (bone->name.empty())
            {
                Fail("a bone has no name");
            }
            const std::string parent = String(map, "parent", "");
            if (!parent.empty())
            {
                bone->parent = data_->FindBone(parent);
                if (bone->parent == nullptr)
                {
                    Fail("parent bone not found: " + parent);
                }
            }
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
        context_.clear();
    }

    TransformMode ReadTransformMode(const std::string& name)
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
        Fail("unknown transform mode " + name);
        return TransformMode::Normal;
    }

    BlendMode ReadBlendMode(const std::string& name)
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
        return BlendMode::Normal;
    }

    void ReadSlots(const Json::Value& root)
    {
        const Json::Value* slots = Array(root, "slots");
        if (slots == nullptr)
        {
            return;
        }
        for (Json::ArrayIndex i = 0; i < slots->size() && !failed_; ++i)
        {
            const Json::Value& map = (*slots)[i];
            if (!map.isObject())
            {
                Fail("a slot is not an object");
                return;
            }
            auto slot = std::make_unique<SlotData>();
            slot->index = static_cast<int>(data_->slots.size());
            slot->name = String(map, "name", "");
            context_ = "slot " + slot->name;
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
            slot->attachmentName = String(map, "attachment", "");
            slot->blendMode = ReadBlendMode(String(map, "blend", "normal"));
            data_->slots.push_back(std::move(slot));
        }
        context_.clear();
    }

    void ReadSkins(const Json::Value& root)
    {
        const Json::Value* skins = Object(root, "skins");
        if (skins == nullptr)
        {
            return;
        }
        for (auto skinIt = skins->begin(); skinIt != skins->end() && !failed_; ++skinIt)
        {
            const std::string skinName = skinIt.name();
            auto skin = std::make_unique<Skin>(skinName);
            if (!skinIt->isObject())
            {
                context_ = "skin " + skinName;
                Fail("not an object");
                break;
            }
            for (auto slotIt = skinIt->begin(); slotIt != skinIt->end() && !failed_; ++slotIt)
            {
                const int slotIndex = data_->FindSlotIndex(slotIt.name());
                context_ = "skin " + skinName + ", slot " + slotIt.name();
                if (slotIndex < 0)
                {
                    Fail("slot not found");
                    break;
                }
                if (!slotIt->isObject())
                {
                    Fail("not an object");
                    break;
                }
                for (auto it = slotIt->begin(); it != slotIt->end() && !failed_; ++it)
                {
                    context_ = "skin " + skinName + ", slot " + slotIt.name() + ", attachment " +
                               it.name();
                    std::unique_ptr<Attachment> attachment =
                        ReadAttachment(*it, slotIndex, it.name());
                    if (attachment)
                    {
                        skin->AddAttachment(slotIndex, it.name(), std::move(attachment));
                    }
                }
            }
            if (skinName == "default")
            {
                data_->defaultSkin = skin.get();
            }
            data_->skins.push_back(std::move(skin));
        }
        context_.clear();
    }

    const AtlasRegion* FindRegion(const std::string& path)
    {
        const AtlasRegion* region = atlas_ == nullptr ? nullptr : atlas_->FindRegion(path);
        if (region == nullptr)
        {
            Fail("region not found: " + path);
        }
        return region;
    }

    std::unique_ptr<Attachment> ReadAttachment(const Json::Value& map, int slotIndex,
                                               const std::string& key)
    {
        if (!map.isObject())
        {
            Fail("not an object");
            return nullptr;
        }
        const std::string name = String(map, "name", key);
        const std::string path = String(map, "path", name);
        const std::string type = String(map, "type", "region");
        if (type == "region")
        {
            return ReadRegion(map, name, path);
        }
        if (type == "mesh" || type == "linkedmesh")
        {
            return ReadMesh(map, name, path, type == "linkedmesh", slotIndex);
        }
        if (type == "clipping")
        {
            auto clip = std::make_unique<ClippingAttachment>(name);
            ReadVertices(map, *clip, VertexCount(map));
            const std::string end = String(map, "end", "");
            if (!end.empty())
            {
                clip->endSlot = data_->FindSlot(end);
                if (clip->endSlot == nullptr)
                {
                    Fail("clipping end slot not found: " + end);
                }
            }
            clip->color = ColorValue(map, "color");
            return clip;
        }
        // Bounding boxes, paths and points are read for their vertices and not used.
        if (type == "boundingbox" || type == "path")
        {
            auto shape = std::make_unique<VertexAttachment>(
                type == "path" ? AttachmentType::Path : AttachmentType::BoundingBox, name);
            ReadVertices(map, *shape, VertexCount(map));
            return shape;
        }
        if (type == "point")
        {
            Float(map, "x", 0.0f);
            Float(map, "y", 0.0f);
            Float(map, "rotation", 0.0f);
            return std::make_unique<Attachment>(AttachmentType::Point, name);
        }
        Fail("unknown attachment type " + type);
        return nullptr;
    }

    std::unique_ptr<Attachment> ReadRegion(const Json::Value& map, const std::string& name,
                                           const std::string& path)
    {
        auto region = std::make_unique<RegionAttachment>(name);
        region->path = path;
        region->x = Float(map, "x", 0.0f) * scale_;
        region->y = Float(map, "y", 0.0f) * scale_;
        region->scaleX = Float(map, "scaleX", 1.0f);
        region->scaleY = Float(map, "scaleY", 1.0f);
        region->rotation = Float(map, "rotation", 0.0f);
        region->width = Float(map, "width", 32.0f) * scale_;
        region->height = Float(map, "height", 32.0f) * scale_;
        region->color = ColorValue(map, "color");
        if (const AtlasRegion* atlasRegion = FindRegion(path))
        {
            region->SetRegion(*atlasRegion);
        }
        return region;
    }

    std::unique_ptr<Attachment> ReadMesh(const Json::Value& map, const std::string& name,
                                         const std::string& path, bool linked, int slotIndex)
    {
        auto mesh = std::make_unique<MeshAttachment>(name);
        mesh->path = path;
        mesh->color = ColorValue(map, "color");
        mesh->width = Float(map, "width", 0.0f) * scale_;
        mesh->height = Float(map, "height", 0.0f) * scale_;
        mesh->region = FindRegion(path);
        if (linked)
        {
            mesh->inheritDeform = Bool(map, "deform", true);
            const std::string parent = String(map, "parent", "");
            if (parent.empty())
            {
                Fail("linked mesh has no parent");
            }
            pending_.push_back({mesh.get(), String(map, "skin", ""), slotIndex, parent});
            return mesh;
        }
        const Json::Value* uvs = Array(map, "uvs");
        const Json::Value* triangles = Array(map, "triangles");
        if (uvs == nullptr || triangles == nullptr)
        {
            Fail("mesh lacks uvs or triangles");
            return nullptr;
        }
        if (!Numbers(*uvs, mesh->regionUVs, 1.0f))
        {
            return nullptr;
        }
        if (mesh->regionUVs.size() % 2 != 0 || mesh->regionUVs.size() / 2 > kMaxVertices)
        {
            Fail("bad uvs count");
            return nullptr;
        }
        const int vertexCount = static_cast<int>(mesh->regionUVs.size() / 2);
        ReadVertices(map, *mesh, vertexCount * 2);
        if (triangles->size() % 3 != 0)
        {
            Fail("triangle indices are not a multiple of 3");
            return nullptr;
        }
        for (Json::ArrayIndex i = 0; i < triangles->size() && !failed_; ++i)
        {
            const int index = AsInt((*triangles)[i], "triangles", 0);
            if (index < 0 || index >= vertexCount)
            {
                Fail("triangle index out of range");
            }
            mesh->triangles.push_back(static_cast<uint16_t>(index));
        }
        const int hull = Int(map, "hull", 0);
        if (hull < 0 || hull > vertexCount)
        {
            Fail("bad hull count");
            return nullptr;
        }
        mesh->hullLength = hull * 2;
        mesh->UpdateUVs();
        return mesh;
    }

    // Twice the "vertexCount", within what triangles can index.
    int VertexCount(const Json::Value& map)
    {
        const int count = Int(map, "vertexCount", 0);
        if (count < 0 || count > kMaxVertices)
        {
            Fail("bad vertex count");
            return 0;
        }
        return count * 2;
    }

    // Plain x, y pairs when the array has exactly worldLength numbers, else per vertex a bone
    // count followed by (bone index, x, y, weight) for each bone.
    void ReadVertices(const Json::Value& map, VertexAttachment& attachment, int worldLength)
    {
        if (worldLength < 0 || worldLength > kMaxVertices * 2)
        {
            Fail("bad vertex count");
            return;
        }
        attachment.worldVerticesLength = worldLength;
        const Json::Value* array = Array(map, "vertices");
        std::vector<float> numbers;
        if (array == nullptr)
        {
            if (worldLength != 0)
            {
                Fail("vertices missing");
            }
            return;
        }
        if (!Numbers(*array, numbers, 1.0f))
        {
            return;
        }
        if (numbers.size() == static_cast<size_t>(worldLength))
        {
            for (float& value : numbers)
            {
                value *= scale_;
            }
            attachment.vertices = std::move(numbers);
            return;
        }
        const int boneCount = static_cast<int>(data_->bones.size());
        size_t i = 0;
        int vertexCount = 0;
        while (i < numbers.size())
        {
            const float count = numbers[i++];
            if (count < 1.0f || count != std::floor(count) ||
                i + static_cast<size_t>(count) * 4 > numbers.size())
            {
                Fail("bad weighted vertices");
                return;
            }
            attachment.bones.push_back(static_cast<int>(count));
            for (int n = 0; n < static_cast<int>(count); ++n, i += 4)
            {
                const float bone = numbers[i];
                if (bone < 0.0f || bone >= static_cast<float>(boneCount) ||
                    bone != std::floor(bone))
                {
                    Fail("weighted vertex bone out of range");
                    return;
                }
                attachment.bones.push_back(static_cast<int>(bone));
                attachment.vertices.push_back(numbers[i + 1] * scale_);
                attachment.vertices.push_back(numbers[i + 2] * scale_);
                attachment.vertices.push_back(numbers[i + 3]);
            }
            ++vertexCount;
        }
        if (vertexCount * 2 != worldLength)
        {
            Fail("weighted vertex count does not match");
        }
    }

    // Linked meshes may name parents that are linked meshes too: resolve those whose parent
    // is complete until none is left.
    void ResolveLinkedMeshes()
    {
        while (!pending_.empty() && !failed_)
        {
            bool progress = false;
            for (auto it = pending_.begin(); it != pending_.end() && !failed_;)
            {
                context_ = "linked mesh " + it->mesh->Name();
                const Skin* skin =
                    it->skin.empty() ? data_->defaultSkin : data_->FindSkin(it->skin);
                if (skin == nullptr)
                {
                    Fail("skin not found: " + it->skin);
                    break;
                }
                const auto* parent = dynamic_cast<const MeshAttachment*>(
                    skin->GetAttachment(it->slotIndex, it->parent));
                if (parent == nullptr)
                {
                    Fail("parent mesh not found: " + it->parent);
                    break;
                }
                const bool parentPending = std::any_of(pending_.begin(), pending_.end(),
                                                       [&](const PendingLinkedMesh& other)
                                                       { return other.mesh == parent; });
                if (parentPending)
                {
                    ++it;
                    continue;
                }
                it->mesh->SetParentMesh(*parent);
                it = pending_.erase(it);
                progress = true;
            }
            if (!progress && !failed_)
            {
                Fail("linked meshes form a cycle");
            }
        }
        context_.clear();
    }

    void ReadEvents(const Json::Value& root)
    {
        const Json::Value* events = Object(root, "events");
        if (events == nullptr)
        {
            return;
        }
        for (auto it = events->begin(); it != events->end() && !failed_; ++it)
        {
            context_ = "event " + it.name();
            if (!it->isObject())
            {
                Fail("not an object");
                break;
            }
            auto event = std::make_unique<EventData>();
            event->name = it.name();
            event->intValue = Int(*it, "int", 0);
            event->floatValue = Float(*it, "float", 0.0f);
            event->stringValue = String(*it, "string", "");
            data_->events.push_back(std::move(event));
        }
        context_.clear();
    }

    void ReadAnimations(const Json::Value& root)
    {
        const Json::Value* animations = Object(root, "animations");
        if (animations == nullptr)
        {
            return;
        }
        for (auto it = animations->begin(); it != animations->end() && !failed_; ++it)
        {
            context_ = "animation " + it.name();
            if (!it->isObject())
            {
                Fail("not an object");
                break;
            }
            ReadAnimation(*it, it.name());
        }
        context_.clear();
    }

    void ReadAnimation(const Json::Value& map, const std::string& name)
    {
        std::vector<std::unique_ptr<Timeline>> timelines;
        ReadBoneTimelines(map, timelines);
        ReadSlotTimelines(map, timelines);
        ReadDeformTimelines(map, timelines);
        const char* drawOrderKey = Member(map, "drawOrder") != nullptr ? "drawOrder" : "draworder";
        if (const Json::Value* keys = Array(map, drawOrderKey))
        {
            AddTimeline(timelines, ReadDrawOrder(*keys));
        }
        if (const Json::Value* keys = Array(map, "events"))
        {
            AddTimeline(timelines, ReadEventKeys(*keys));
        }
        if (failed_)
        {
            return;
        }
        float duration = 0.0f;
        for (const auto& timeline : timelines)
        {
            duration = std::max(duration, timeline->Duration());
        }
        data_->animations.push_back(
            std::make_unique<Animation>(name, std::move(timelines), duration));
    }

    template <typename T>
    void AddTimeline(std::vector<std::unique_ptr<Timeline>>& timelines, std::unique_ptr<T> timeline)
    {
        // Timelines without keys pose nothing.
        if (timeline && !timeline->times.empty())
        {
            timelines.push_back(std::move(timeline));
        }
    }

    // Reads the time of each key (ascending) and, for curve timelines, its curve; returns
    // the keys that are objects, or nothing after a failure.
    std::vector<const Json::Value*> ReadKeys(const Json::Value& keys, Timeline& timeline,
                                             CurveTimeline* curves)
    {
        std::vector<const Json::Value*> objects;
        for (Json::ArrayIndex i = 0; i < keys.size() && !failed_; ++i)
        {
            const Json::Value& key = keys[i];
            if (!key.isObject())
            {
                Fail("a key is not an object");
                break;
            }
            const float time = Float(key, "time", 0.0f);
            if (!timeline.times.empty() && time < timeline.times.back())
            {
                Fail("keys are not in time order");
                break;
            }
            timeline.times.push_back(time);
            if (curves != nullptr)
            {
                curves->curves.push_back(ReadCurve(key));
            }
            objects.push_back(&key);
        }
        if (failed_)
        {
            objects.clear();
        }
        return objects;
    }

    CurveTimeline::Curve ReadCurve(const Json::Value& key)
    {
        CurveTimeline::Curve curve;
        const Json::Value* value = Member(key, "curve");
        if (value == nullptr || value->isNull())
        {
            return curve;
        }
        if (value->isString())
        {
            const std::string name = value->asString();
            if (name == "stepped")
            {
                curve.type = CurveTimeline::CurveType::Stepped;
            }
            else if (name != "linear")
            {
                Fail("unknown curve " + name);
            }
            return curve;
        }
        std::vector<float> numbers;
        if (!value->isArray() || !Numbers(*value, numbers, 1.0f) || numbers.size() != 4)
        {
            Fail("a curve is not \"stepped\" or four numbers");
            return curve;
        }
        curve.type = CurveTimeline::CurveType::Bezier;
        curve.cx1 = numbers[0];
        curve.cy1 = numbers[1];
        curve.cx2 = numbers[2];
        curve.cy2 = numbers[3];
        return curve;
    }

    // Walks "bones" or "slots" of an animation: for each named item (found by find) each
    // named key list, handed to read with the item's index.
    template <typename Read>
    void ForEachTimeline(const Json::Value& map, const char* key, const char* kind,
                         int (SkeletonData::*find)(const std::string&) const, Read read)
    {
        const Json::Value* items = Object(map, key);
        if (items == nullptr)
        {
            return;
        }
        for (auto itemIt = items->begin(); itemIt != items->end() && !failed_; ++itemIt)
        {
            const int index = ((*data_).*find)(itemIt.name());
            if (index < 0 || !itemIt->isObject())
            {
                Fail(std::string(kind) + " not found or not an object: " + itemIt.name());
                return;
            }
            for (auto it = itemIt->begin(); it != itemIt->end() && !failed_; ++it)
            {
                if (!it->isArray())
                {
                    Fail("timeline " + it.name() + " is not an array");
                    return;
                }
                read(index, it.name(), *it);
            }
        }
    }

    void ReadBoneTimelines(const Json::Value& map, std::vector<std::unique_ptr<Timeline>>& out)
    {
        ForEachTimeline(map, "bones", "bone", &SkeletonData::FindBoneIndex,
                        [&](int boneIndex, const std::string& type, const Json::Value& keys)
                        {
                            if (type == "rotate")
                            {
                                auto timeline = std::make_unique<RotateTimeline>();
                                timeline->boneIndex = boneIndex;
                                for (const Json::Value* key :
                                     ReadKeys(keys, *timeline, timeline.get()))
                                {
                                    timeline->angles.push_back(Float(*key, "angle", 0.0f));
                                }
                                AddTimeline(out, std::move(timeline));
                            }
                            else if (type == "translate" || type == "scale" || type == "shear")
                            {
                                AddTimeline(out, ReadBonePairs(keys, type, boneIndex));
                            }
                            // Other bone timelines of later versions are ignored.
                        });
    }

    std::unique_ptr<BonePairTimeline> ReadBonePairs(const Json::Value& keys,
                                                    const std::string& type, int boneIndex)
    {
        std::unique_ptr<BonePairTimeline> timeline;
        float fallback = 0.0f;
        float factor = 1.0f;
        if (type == "translate")
        {
            timeline = std::make_unique<TranslateTimeline>();
            factor = scale_;
        }
        else if (type == "scale")
        {
            timeline = std::make_unique<ScaleTimeline>();
            fallback = 1.0f;
        }
        else
        {
            timeline = std::make_unique<ShearTimeline>();
        }
        timeline->boneIndex = boneIndex;
        for (const Json::Value* key : ReadKeys(keys, *timeline, timeline.get()))
        {
            timeline->values.push_back(
                {Float(*key, "x", fallback) * factor, Float(*key, "y", fallback) * factor});
        }
        return timeline;
    }

    void ReadSlotTimelines(const Json::Value& map, std::vector<std::unique_ptr<Timeline>>& out)
    {
        ForEachTimeline(map, "slots", "slot", &SkeletonData::FindSlotIndex,
                        [&](int slotIndex, const std::string& type, const Json::Value& keys)
                        {
                            if (type == "attachment")
                            {
                                auto timeline = std::make_unique<AttachmentTimeline>();
                                timeline->slotIndex = slotIndex;
                                for (const Json::Value* key : ReadKeys(keys, *timeline, nullptr))
                                {
                                    timeline->names.push_back(String(*key, "name", ""));
                                }
                                AddTimeline(out, std::move(timeline));
                            }
                            else if (type == "color" || type == "twoColor")
                            {
                                // The dark colour of two-colour tinting is not drawn; the light one
                                // is.
                                const char* colorKey = type == "color" ? "color" : "light";
                                auto timeline = std::make_unique<ColorTimeline>();
                                timeline->slotIndex = slotIndex;
                                for (const Json::Value* key :
                                     ReadKeys(keys, *timeline, timeline.get()))
                                {
                                    timeline->colors.push_back(ColorValue(*key, colorKey));
                                }
                                AddTimeline(out, std::move(timeline));
                            }
                        });
    }

    void ReadDeformTimelines(const Json::Value& map, std::vector<std::unique_ptr<Timeline>>& out)
    {
        const Json::Value* deform = Object(map, "deform");
        if (deform == nullptr)
        {
            return;
        }
        for (auto skinIt = deform->begin(); skinIt != deform->end() && !failed_; ++skinIt)
        {
            const Skin* skin = data_->FindSkin(skinIt.name());
            if (skin == nullptr || !skinIt->isObject())
            {
                Fail("deform skin not found: " + skinIt.name());
                return;
            }
            for (auto slotIt = skinIt->begin(); slotIt != skinIt->end() && !failed_; ++slotIt)
            {
                const int slotIndex = data_->FindSlotIndex(slotIt.name());
                if (slotIndex < 0 || !slotIt->isObject())
                {
                    Fail("deform slot not found: " + slotIt.name());
                    return;
                }
                for (auto it = slotIt->begin(); it != slotIt->end() && !failed_; ++it)
                {
                    const auto* attachment = dynamic_cast<const VertexAttachment*>(
                        skin->GetAttachment(slotIndex, it.name()));
                    if (attachment == nullptr || !it->isArray())
                    {
                        Fail("deform attachment not found: " + it.name());
                        return;
                    }
                    AddTimeline(out, ReadDeformKeys(*it, *attachment, slotIndex));
                }
            }
        }
    }

    std::unique_ptr<DeformTimeline>
    ReadDeformKeys(const Json::Value& keys, const VertexAttachment& attachment, int slotIndex)
    {
        auto timeline = std::make_unique<DeformTimeline>();
        timeline->slotIndex = slotIndex;
        timeline->attachment = &attachment;
        const bool weighted = !attachment.bones.empty();
        const std::vector<float>& setup = attachment.vertices;
        const size_t length = weighted ? setup.size() / 3 * 2 : setup.size();
        for (const Json::Value* key : ReadKeys(keys, *timeline, timeline.get()))
        {
            std::vector<float> vertices(length, 0.0f);
            std::vector<float> keyed;
            const Json::Value* array = Array(*key, "vertices");
            if (array != nullptr && Numbers(*array, keyed, scale_))
            {
                const int start = Int(*key, "offset", 0);
                if (start < 0 || static_cast<size_t>(start) + keyed.size() > length)
                {
                    Fail("deform vertices out of range");
                    break;
                }
                std::copy(keyed.begin(), keyed.end(), vertices.begin() + start);
            }
            if (!weighted)
            {
                for (size_t i = 0; i < length; ++i)
                {
                    vertices[i] += setup[i];
                }
            }
            timeline->frameVertices.push_back(std::move(vertices));
        }
        return timeline;
    }

    std::unique_ptr<DrawOrderTimeline> ReadDrawOrder(const Json::Value& keys)
    {
        auto timeline = std::make_unique<DrawOrderTimeline>();
        for (const Json::Value* key : ReadKeys(keys, *timeline, nullptr))
        {
            const Json::Value* offsets = Array(*key, "offsets");
            if (offsets == nullptr)
            {
                timeline->drawOrders.emplace_back();
                continue;
            }
            timeline->drawOrders.push_back(ReadDrawOrderOffsets(*offsets));
        }
        return timeline;
    }

    // Slots named with an offset move by it; the others keep their relative order in the
    // places left free.
    std::vector<int> ReadDrawOrderOffsets(const Json::Value& offsets)
    {
        const int slotCount = static_cast<int>(data_->slots.size());
        std::vector<int> drawOrder(static_cast<size_t>(slotCount), -1);
        std::vector<int> unchanged;
        int original = 0;
        for (Json::ArrayIndex i = 0; i < offsets.size() && !failed_; ++i)
        {
            const Json::Value& entry = offsets[i];
            const int slotIndex = data_->FindSlotIndex(String(entry, "slot", ""));
            const int64_t target = static_cast<int64_t>(slotIndex) + Int(entry, "offset", 0);
            if (!entry.isObject() || slotIndex < original || target < 0 || target >= slotCount ||
                drawOrder[static_cast<size_t>(target)] != -1)
            {
                Fail("bad draw order offset");
                break;
            }
            while (original != slotIndex)
            {
                unchanged.push_back(original++);
            }
            drawOrder[static_cast<size_t>(target)] = original++;
        }
        while (original < slotCount)
        {
            unchanged.push_back(original++);
        }
        for (int i = slotCount - 1; i >= 0 && !failed_; --i)
        {
            if (drawOrder[static_cast<size_t>(i)] == -1)
            {
                drawOrder[static_cast<size_t>(i)] = unchanged.back();
                unchanged.pop_back();
            }
        }
        return drawOrder;
    }

    std::unique_ptr<EventTimeline> ReadEventKeys(const Json::Value& keys)
    {
        auto timeline = std::make_unique<EventTimeline>();
        for (const Json::Value* key : ReadKeys(keys, *timeline, nullptr))
        {
            const std::string name = String(*key, "name", "");
            const EventData* eventData = data_->FindEvent(name);
            if (eventData == nullptr)
            {
                Fail("event not found: " + name);
                break;
            }
            Event event;
            event.data = eventData;
            event.time = timeline->times[timeline->events.size()];
            event.intValue = Int(*key, "int", eventData->intValue);
            event.floatValue = Float(*key, "float", eventData->floatValue);
            event.stringValue = String(*key, "string", eventData->stringValue);
            timeline->events.push_back(std::move(event));
        }
        return timeline;
    }

    const Atlas* atlas_;
    float scale_;
    std::unique_ptr<SkeletonData> data_;
    std::vector<PendingLinkedMesh> pending_;
    std::string context_;
    std::string message_;
    bool failed_ = false;
};

} // namespace

std::unique_ptr<SkeletonData> SkeletonJson::ReadSkeletonData(std::string_view json)
{
    error_.clear();
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    // The reader throws when nesting runs too deep; nothing of it may escape.
    try
    {
        if (!reader->parse(json.data(), json.data() + json.size(), &root, &errors))
        {
            error_ = "Invalid skeleton JSON: " + errors;
            return nullptr;
        }
        return Reader(atlas_, scale_).Read(root, error_);
    }
    catch (const std::exception& failure)
    {
        error_ = std::string("Invalid skeleton JSON: ") + failure.what();
        return nullptr;
    }
}

std::unique_ptr<SkeletonData> SkeletonJson::ReadSkeletonDataFile(const std::string& path)
{
    std::string bytes;
    if (!ReadFile(path, bytes) || bytes.empty())
    {
        error_ = "Unable to read skeleton file: " + path;
        return nullptr;
    }
    return ReadSkeletonData(bytes);
}

} // namespace Skeletal
