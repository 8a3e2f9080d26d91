/*
 * Turns the skins of a skeleton file into attachment objects owned by the skeleton data. Each
 * entry is dispatched on its type, and lengths are multiplied by the scale while angles, factors,
 * texture coordinates and weights are not. Linked meshes are created at once but only queued,
 * because their parent may sit in a skin that has not been read yet; a second phase links them.
 * Failures are recorded through the base class, and the loops test for them to stop, so a helper
 * may return a partly filled object after failing.
 */
#include "Engine/Platform/Skeletal/SkinJsonReader.h"

#include "Engine/Platform/Skeletal/Atlas.h"
#include "Engine/Platform/Skeletal/MeshAttachment.h"
#include "Engine/Platform/Skeletal/RegionAttachment.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Skeletal
{
namespace
{

// Mesh triangles index vertices with 16 bits.
constexpr int kMaxVertices = 65536;

} // namespace

void SkinJsonReader::Read(const Json::Value& root)
{
    ReadSkins(root);
    ResolveLinkedMeshes();
}

void SkinJsonReader::ReadSkins(const Json::Value& root)
{
    const Json::Value* skins = Object(root, "skins");
    if (skins == nullptr)
    {
        return;
    }
    for (auto skinIt = skins->begin(); skinIt != skins->end() && !Failed(); ++skinIt)
    {
        const std::string skinName = skinIt.name();
        auto skin = std::make_unique<Skin>(skinName);
        if (!skinIt->isObject())
        {
            SetContext("skin " + skinName);
            Fail("not an object");
            break;
        }
        for (auto slotIt = skinIt->begin(); slotIt != skinIt->end() && !Failed(); ++slotIt)
        {
            // Attachments are keyed by slot index, which is why the slots must be read before the
            // skins.
            const int slotIndex = data_->FindSlotIndex(slotIt.name());
            SetContext("skin " + skinName + ", slot " + slotIt.name());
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
            for (auto it = slotIt->begin(); it != slotIt->end() && !Failed(); ++it)
            {
                SetContext("skin " + skinName + ", slot " + slotIt.name() + ", attachment " +
                           it.name());
                std::unique_ptr<Attachment> attachment = ReadAttachment(*it, slotIndex, it.name());
                if (attachment)
                {
                    skin->AddAttachment(slotIndex, it.name(), std::move(attachment));
                }
            }
        }
        if (skinName == "default")
        {
            // The raw pointer stays valid after the move below, since only ownership changes hands
            // and the Skin object stays where it is.
            data_->defaultSkin = skin.get();
        }
        data_->skins.push_back(std::move(skin));
    }
    ClearContext();
}

const AtlasRegion* SkinJsonReader::FindRegion(const std::string& path)
{
    // Without an atlas each lookup fails, so regions and meshes cannot be read; the other
    // attachment types never come here.
    const AtlasRegion* region = atlas_ == nullptr ? nullptr : atlas_->FindRegion(path);
    if (region == nullptr)
    {
        Fail("region not found: " + path);
    }
    return region;
}

std::unique_ptr<Attachment> SkinJsonReader::ReadAttachment(const Json::Value& map, int slotIndex,
                                                           const std::string& key)
{
    if (!map.isObject())
    {
        Fail("not an object");
        return nullptr;
    }
    // The defaults chain: the name falls back to the map key and the path to the name. An entry
    // "head" with only a name "head2" looks up region "head2", yet ReadSkins still stores it under
    // "head", the key that slots and timelines use.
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
        // The count is read from the map here because, unlike a mesh, this shape has no texture
        // coordinates to derive it from.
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

std::unique_ptr<Attachment>
SkinJsonReader::ReadRegion(const Json::Value& map, const std::string& name, const std::string& path)
{
    auto region = std::make_unique<RegionAttachment>(name);
    region->path = path;
    region->x = Float(map, "x", 0.0f) * scale_;
    region->y = Float(map, "y", 0.0f) * scale_;
    region->scaleX = Float(map, "scaleX", 1.0f);
    region->scaleY = Float(map, "scaleY", 1.0f);
    region->rotation = Float(map, "rotation", 0.0f);
    // The default size is in file units and is scaled like a given one: at scale 0.5 a missing
    // width becomes 32 * 0.5 = 16.
    region->width = Float(map, "width", 32.0f) * scale_;
    region->height = Float(map, "height", 32.0f) * scale_;
    region->color = ColorValue(map, "color");
    if (const AtlasRegion* atlasRegion = FindRegion(path))
    {
        region->SetRegion(*atlasRegion);
    }
    return region;
}

std::unique_ptr<Attachment> SkinJsonReader::ReadMesh(const Json::Value& map,
                                                     const std::string& name,
                                                     const std::string& path, bool linked,
                                                     int slotIndex)
{
    auto mesh = std::make_unique<MeshAttachment>(name);
    mesh->path = path;
    mesh->color = ColorValue(map, "color");
    mesh->width = Float(map, "width", 0.0f) * scale_;
    mesh->height = Float(map, "height", 0.0f) * scale_;
    mesh->region = FindRegion(path);
    // A linked mesh has no geometry of its own to read, so it leaves before the arrays below are
    // required.
    if (linked)
    {
        mesh->inheritDeform = Bool(map, "deform", true);
        const std::string parent = String(map, "parent", "");
        if (parent.empty())
        {
            Fail("linked mesh has no parent");
        }
        // The queue keeps a raw pointer while ownership goes to the caller and on to the skin, so
        // the mesh must not be recreated before ResolveLinkedMeshes runs. An empty skin name
        // stands for the default skin.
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
    // Texture coordinates are not lengths, so they are read with a factor of 1.
    if (!Numbers(*uvs, mesh->regionUVs, 1.0f))
    {
        return nullptr;
    }
    // Two floats make one vertex. The limit keeps the highest index at 65535, the largest that
    // fits the uint16_t used for triangles.
    if (mesh->regionUVs.size() % 2 != 0 || mesh->regionUVs.size() / 2 > kMaxVertices)
    {
        Fail("bad uvs count");
        return nullptr;
    }
    const int vertexCount = static_cast<int>(mesh->regionUVs.size() / 2);
    // The texture coordinates fix the vertex count, and the vertices, triangles and hull are all
    // checked against it, so they have to be read first.
    ReadVertices(map, *mesh, vertexCount * 2);
    if (triangles->size() % 3 != 0)
    {
        Fail("triangle indices are not a multiple of 3");
        return nullptr;
    }
    for (Json::ArrayIndex i = 0; i < triangles->size() && !Failed(); ++i)
    {
        const int index = AsInt((*triangles)[i], "triangles", 0);
        // Checked before the narrowing cast below, which would otherwise wrap a large or negative
        // index into a plausible one.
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
    // The file counts hull vertices, while the field counts floats: 4 vertices become 8.
    mesh->hullLength = hull * 2;
    mesh->UpdateUVs();
    return mesh;
}

int SkinJsonReader::VertexCount(const Json::Value& map)
{
    // A missing count reads as 0, which ReadVertices accepts together with a missing vertices
    // array.
    const int count = Int(map, "vertexCount", 0);
    if (count < 0 || count > kMaxVertices)
    {
        Fail("bad vertex count");
        return 0;
    }
    return count * 2;
}

void SkinJsonReader::ReadVertices(const Json::Value& map, VertexAttachment& attachment,
                                  int worldLength)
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
    // Read unscaled, because the array may mix positions with bone counts, indices and weights.
    // Scaling waits until the layout is known.
    if (!Numbers(*array, numbers, 1.0f))
    {
        return;
    }
    // The length alone tells the layouts apart. A weighted vertex takes at least 5 numbers (a
    // count and one bone's four) against 2 for a plain one, so valid weighted data is always
    // longer. The bones list stays empty here, which is how DeformTimeline recognises an
    // unweighted mesh.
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
        // The bone count must be whole and at least 1, and four numbers per bone must remain, so
        // that the inner loop can read without further bounds checks.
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
            if (bone < 0.0f || bone >= static_cast<float>(boneCount) || bone != std::floor(bone))
            {
                Fail("weighted vertex bone out of range");
                return;
            }
            // Splits the record in two: bones gets the count and then the indices, vertices gets
            // x, y and weight per bone. At scale 0.5 the numbers 2, 0, 10, 0, 0.75, 3, -4, 6, 0.25
            // append 2, 0, 3 to bones and 5, 0, 0.75, -2, 3, 0.25 to vertices.
            attachment.bones.push_back(static_cast<int>(bone));
            attachment.vertices.push_back(numbers[i + 1] * scale_);
            attachment.vertices.push_back(numbers[i + 2] * scale_);
            attachment.vertices.push_back(numbers[i + 3]);
        }
        ++vertexCount;
    }
    // Each vertex yields one x, y pair in world space however many bones it has, so the vertices
    // found must be half of worldLength.
    if (vertexCount * 2 != worldLength)
    {
        Fail("weighted vertex count does not match");
    }
}

void SkinJsonReader::ResolveLinkedMeshes()
{
    // Each pass links the meshes whose parent is no longer queued. If C links to B, B to the plain
    // mesh A, and C is queued first, pass one skips C and links B, and pass two links C.
    while (!pending_.empty() && !Failed())
    {
        bool progress = false;
        for (auto it = pending_.begin(); it != pending_.end() && !Failed();)
        {
            SetContext("linked mesh " + it->mesh->Name());
            const Skin* skin = it->skin.empty() ? data_->defaultSkin : data_->FindSkin(it->skin);
            if (skin == nullptr)
            {
                Fail("skin not found: " + it->skin);
                break;
            }
            // The parent is looked up in the same slot as the linked mesh. The cast also yields
            // null for an attachment that is not a mesh, so both cases fail alike.
            const auto* parent =
                dynamic_cast<const MeshAttachment*>(skin->GetAttachment(it->slotIndex, it->parent));
            if (parent == nullptr)
            {
                Fail("parent mesh not found: " + it->parent);
                break;
            }
            // A queued parent still lacks its own geometry. A mesh that names itself finds itself
            // here and so never becomes ready.
            const bool parentPending =
                std::any_of(pending_.begin(), pending_.end(),
                            [&](const PendingLinkedMesh& other) { return other.mesh == parent; });
            if (parentPending)
            {
                ++it;
                continue;
            }
            it->mesh->SetParentMesh(*parent);
            // erase returns the next element, so the iterator is advanced either here or in the
            // skip above, never in the loop header.
            it = pending_.erase(it);
            progress = true;
        }
        // A pass that links nothing would repeat forever, since each remaining mesh waits for
        // another queued one.
        if (!progress && !Failed())
        {
            Fail("linked meshes form a cycle");
        }
    }
    ClearContext();
}

} // namespace Skeletal
