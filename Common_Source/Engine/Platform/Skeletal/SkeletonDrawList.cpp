/*
 * Flattens a posed skeleton into shared vertex and index buffers plus one command per visible
 * attachment. Build walks the draw order, computes world vertices into a scratch buffer and passes
 * them to Add, which sends them through the clipper while a clip is active and then appends the
 * result. World transforms are taken as they stand, so the skeleton must be updated before Build.
 * Each Build replaces the previous list.
 */
#include "Engine/Platform/Skeletal/SkeletonDrawList.h"

#include "Engine/Platform/Skeletal/MeshAttachment.h"
#include "Engine/Platform/Skeletal/RegionAttachment.h"
#include "Engine/Platform/Skeletal/Skeleton.h"

namespace Skeletal
{
namespace
{

// Two triangles sharing the diagonal from corner 0 to corner 2, which relies on the region's
// corners running around the quad.
constexpr uint16_t kQuadTriangles[6] = {0, 1, 2, 2, 3, 0};

} // namespace

void SkeletonDrawList::Build(const Skeleton& skeleton)
{
    commands_.clear();
    positions_.clear();
    uvs_.clear();
    indices_.clear();
    for (const Slot* slot : skeleton.DrawOrder())
    {
        const Attachment* attachment = slot->attachment;
        if (attachment != nullptr)
        {
            const Color base = skeleton.color * slot->color;
            switch (attachment->Type())
            {
            case AttachmentType::Region:
            {
                const auto& region = static_cast<const RegionAttachment&>(*attachment);
                world_.resize(8);
                region.ComputeWorldVertices(*slot->bone, world_.data());
                Add(*slot, region, region.RendererObject(), base * region.color, world_.data(),
                    region.UVs().data(), 4, kQuadTriangles, 6);
                break;
            }
            case AttachmentType::Mesh:
            {
                const auto& mesh = static_cast<const MeshAttachment&>(*attachment);
                // The length counts floats, two per vertex, hence the halving when the vertex
                // count is passed on.
                world_.resize(static_cast<size_t>(mesh.worldVerticesLength));
                mesh.ComputeWorldVertices(*slot, world_.data());
                Add(*slot, mesh, mesh.RendererObject(), base * mesh.color, world_.data(),
                    mesh.uvs.data(), world_.size() / 2, mesh.triangles.data(),
                    mesh.triangles.size());
                break;
            }
            case AttachmentType::Clipping:
                clipper_.ClipStart(*slot, static_cast<const ClippingAttachment&>(*attachment));
                break;
            default:
                break;
            }
        }
        // Runs after the slot's own attachment, so the end slot itself is still clipped. It stands
        // outside the null check so that an end slot showing nothing also ends the clip.
        clipper_.ClipEnd(*slot);
    }
    // Ends a clip whose end slot never came up, which would otherwise carry over into the next
    // Build.
    clipper_.ClipEnd();
}

void SkeletonDrawList::Add(const Slot& slot, const Attachment& attachment, void* texture,
                           const Color& color, const float* vertices, const float* uvs,
                           size_t vertexCount, const uint16_t* triangles, size_t indexCount)
{
    // From here the pointers refer to the clipper's own buffers, which hold only until its next
    // call; the copies below are made before that.
    if (clipper_.IsClipping())
    {
        clipper_.ClipTriangles(vertices, triangles, indexCount, uvs);
        vertices = clipper_.ClippedVertices().data();
        uvs = clipper_.ClippedUVs().data();
        vertexCount = clipper_.ClippedVertices().size() / 2;
        triangles = clipper_.ClippedTriangles().data();
        indexCount = clipper_.ClippedTriangles().size();
    }
    // Geometry that was clipped away entirely gets no command.
    if (indexCount == 0)
    {
        return;
    }
    DrawCommand command;
    command.slot = &slot;
    command.attachment = &attachment;
    command.texture = texture;
    command.blendMode = slot.data->blendMode;
    command.color = color;
    // Counts vertices, not floats. After one unclipped quad, the next command starts at vertex 4
    // and index 6.
    command.firstVertex = static_cast<uint32_t>(positions_.size() / 2);
    command.vertexCount = static_cast<uint32_t>(vertexCount);
    command.firstIndex = static_cast<uint32_t>(indices_.size());
    command.indexCount = static_cast<uint32_t>(indexCount);
    positions_.insert(positions_.end(), vertices, vertices + vertexCount * 2);
    uvs_.insert(uvs_.end(), uvs, uvs + vertexCount * 2);
    // Indices are copied unshifted, so a second quad again uses 0 to 3 and the drawing code must
    // add firstVertex. This keeps 16-bit indices usable however long the whole list grows.
    indices_.insert(indices_.end(), triangles, triangles + indexCount);
    commands_.push_back(command);
}

} // namespace Skeletal
