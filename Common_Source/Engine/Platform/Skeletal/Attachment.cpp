/*
 * Computes world positions for an attachment's vertices, through the slot's own bone when the
 * attachment lists no bones, otherwise as a weighted sum over several bones per vertex.
 */
#include "Engine/Platform/Skeletal/Attachment.h"

#include "Engine/Platform/Skeletal/Bone.h"
#include "Engine/Platform/Skeletal/Skeleton.h"
#include "Engine/Platform/Skeletal/Slot.h"

namespace Skeletal
{

void VertexAttachment::ComputeWorldVertices(const Slot& slot, int start, int count, float* out,
                                            int offset, int stride) const
{
    // start and count are in floats, two per vertex. A count of 8 with offset 0 and stride 5 gives
    // end 20, so four vertices land at 0, 5, 10 and 15.
    const int end = offset + (count >> 1) * stride;
    const std::vector<float>& deform = slot.deform;
    if (bones.empty())
    {
        // Here deform replaces the vertices; in the weighted path below it is added to them.
        const std::vector<float>& local = deform.empty() ? vertices : deform;
        const Bone& bone = *slot.bone;
        for (int v = start, w = offset; w < end; v += 2, w += stride)
        {
            const float vx = local[static_cast<size_t>(v)];
            const float vy = local[static_cast<size_t>(v) + 1];
            out[w] = vx * bone.a + vy * bone.b + bone.worldX;
            out[w + 1] = vx * bone.c + vy * bone.d + bone.worldY;
        }
        return;
    }
    // Skip the bone entries of the vertices before start.
    size_t v = 0;
    // bones holds, per vertex, a count and then that many indices. With 2, 0, 1, 1, 3 and start 4,
    // skip becomes 3, so weights begin at 9 and deform at 6.
    size_t skip = 0;
    for (int i = 0; i < start; i += 2)
    {
        const size_t n = static_cast<size_t>(bones[v]);
        v += n + 1;
        skip += n;
    }
    const std::vector<Bone>& skeletonBones = slot.skeleton->Bones();
    size_t weight = skip * 3;
    size_t deformIndex = skip * 2;
    for (int w = offset; w < end; w += stride)
    {
        float wx = 0.0f;
        float wy = 0.0f;
        // One past this vertex's last index, taken before v moves off the count.
        const size_t n = v + 1 + static_cast<size_t>(bones[v]);
        for (++v; v < n; ++v, weight += 3)
        {
            const Bone& bone = skeletonBones[static_cast<size_t>(bones[v])];
            float vx = vertices[weight];
            float vy = vertices[weight + 1];
            if (!deform.empty())
            {
                vx += deform[deformIndex];
                vy += deform[deformIndex + 1];
                deformIndex += 2;
            }
            const float amount = vertices[weight + 2];
            wx += (vx * bone.a + vy * bone.b + bone.worldX) * amount;
            wy += (vx * bone.c + vy * bone.d + bone.worldY) * amount;
        }
        out[w] = wx;
        out[w + 1] = wy;
    }
}

} // namespace Skeletal
