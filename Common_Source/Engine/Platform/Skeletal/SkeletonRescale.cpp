/*
 * Copies the scale-dependent numbers of a freshly read skeleton into one that is already in use. A
 * first pass walks both side by side and compares what the copy depends on: counts, attachment
 * keys, concrete types and vertex layouts. Writing starts only once that whole pass has succeeded,
 * so the second pass can pair items by position and use static_cast without checks of its own.
 * Values are assigned into the existing objects, none of which is replaced.
 */
#include "Engine/Platform/Skeletal/SkeletonRescale.h"

#include "Engine/Platform/Skeletal/BoneTimelines.h"
#include "Engine/Platform/Skeletal/MeshAttachment.h"
#include "Engine/Platform/Skeletal/RegionAttachment.h"
#include "Engine/Platform/Skeletal/SkeletonData.h"
#include "Engine/Platform/Skeletal/SlotTimelines.h"

#include <typeinfo>

namespace Skeletal
{
namespace
{

bool SameAttachment(const Attachment& live, const Attachment& fresh)
{
    // Compares the concrete classes, so a region can never be paired with a mesh. TakeAttachment
    // relies on this when it casts the fresh side by the type of the live one.
    if (typeid(live) != typeid(fresh))
    {
        return false;
    }
    const auto* liveVertices = dynamic_cast<const VertexAttachment*>(&live);
    const auto* freshVertices = dynamic_cast<const VertexAttachment*>(&fresh);
    // Attachments without vertices need to match in type alone. For the others the bones list is
    // compared entry by entry, because it decides how the vertex floats are divided: equal float
    // counts split differently among bones are still a mismatch.
    return liveVertices == nullptr ||
           (liveVertices->vertices.size() == freshVertices->vertices.size() &&
            liveVertices->bones == freshVertices->bones);
}

bool SameSkin(const Skin& live, const Skin& fresh)
{
    const Skin::AttachmentMap& a = live.Attachments();
    const Skin::AttachmentMap& b = fresh.Attachments();
    if (a.size() != b.size())
    {
        return false;
    }
    // Both maps are sorted by key and equally long, so stepping them together pairs equal keys and
    // j cannot run past its end. The first differing key, say (1, "b") against (1, "c"), ends the
    // walk.
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
    {
        if (i->first != j->first || !SameAttachment(*i->second, *j->second))
        {
            return false;
        }
    }
    return true;
}

bool SameTimeline(const Timeline& live, const Timeline& fresh)
{
    if (typeid(live) != typeid(fresh) || live.FrameCount() != fresh.FrameCount())
    {
        return false;
    }
    const auto* deform = dynamic_cast<const DeformTimeline*>(&live);
    if (deform == nullptr)
    {
        return true;
    }
    const auto& freshFrames = static_cast<const DeformTimeline&>(fresh).frameVertices;
    if (deform->frameVertices.size() != freshFrames.size())
    {
        return false;
    }
    // Equal key counts are not enough for deform keys: each one is a list of floats of its own,
    // and its length must match too.
    for (size_t i = 0; i < freshFrames.size(); ++i)
    {
        if (deform->frameVertices[i].size() != freshFrames[i].size())
        {
            return false;
        }
    }
    return true;
}

bool SameAnimation(const Animation& live, const Animation& fresh)
{
    const auto& a = live.Timelines();
    const auto& b = fresh.Timelines();
    if (a.size() != b.size())
    {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i)
    {
        if (!SameTimeline(*a[i], *b[i]))
        {
            return false;
        }
    }
    return true;
}

bool SameStructure(const SkeletonData& live, const SkeletonData& fresh)
{
    // Equal counts come first because the loops below, and those in TakeScaledValues, index both
    // sides with one counter. Bones are paired by index alone.
    if (live.bones.size() != fresh.bones.size() || live.skins.size() != fresh.skins.size() ||
        live.animations.size() != fresh.animations.size())
    {
        return false;
    }
    for (size_t i = 0; i < live.skins.size(); ++i)
    {
        if (!SameSkin(*live.skins[i], *fresh.skins[i]))
        {
            return false;
        }
    }
    for (size_t i = 0; i < live.animations.size(); ++i)
    {
        if (!SameAnimation(*live.animations[i], *fresh.animations[i]))
        {
            return false;
        }
    }
    return true;
}

void TakeAttachment(Attachment& live, const Attachment& fresh)
{
    if (auto* region = dynamic_cast<RegionAttachment*>(&live))
    {
        const auto& from = static_cast<const RegionAttachment&>(fresh);
        region->x = from.x;
        region->y = from.y;
        region->width = from.width;
        region->height = from.height;
        // The corners are derived from the position and size, so this must follow all four
        // assignments.
        region->UpdateOffset();
        return;
    }
    if (auto* vertices = dynamic_cast<VertexAttachment*>(&live))
    {
        vertices->vertices = static_cast<const VertexAttachment&>(fresh).vertices;
    }
    // Not an else branch: a mesh is also a VertexAttachment, so it takes its vertices above and
    // its size here.
    if (auto* mesh = dynamic_cast<MeshAttachment*>(&live))
    {
        const auto& from = static_cast<const MeshAttachment&>(fresh);
        mesh->width = from.width;
        mesh->height = from.height;
    }
}

// Handles the two timeline kinds whose keys hold lengths. Any other kind keeps its live keys, as
// the scale does not affect them.
void TakeTimeline(Timeline& live, const Timeline& fresh)
{
    if (auto* translate = dynamic_cast<TranslateTimeline*>(&live))
    {
        translate->values = static_cast<const TranslateTimeline&>(fresh).values;
    }
    else if (auto* deform = dynamic_cast<DeformTimeline*>(&live))
    {
        deform->frameVertices = static_cast<const DeformTimeline&>(fresh).frameVertices;
    }
}

} // namespace

bool TakeScaledValues(SkeletonData& live, const SkeletonData& fresh)
{
    // Must stay ahead of the first write, since a mismatch found halfway would leave the live data
    // at two scales.
    if (!SameStructure(live, fresh))
    {
        return false;
    }
    for (size_t i = 0; i < live.bones.size(); ++i)
    {
        BoneData& bone = *live.bones[i];
        bone.length = fresh.bones[i]->length;
        bone.x = fresh.bones[i]->x;
        bone.y = fresh.bones[i]->y;
    }
    for (size_t i = 0; i < live.skins.size(); ++i)
    {
        const Skin::AttachmentMap& from = fresh.skins[i]->Attachments();
        auto j = from.begin();
        for (auto& [key, attachment] : live.skins[i]->Attachments())
        {
            TakeAttachment(*attachment, *j->second);
            ++j;
        }
    }
    for (size_t i = 0; i < live.animations.size(); ++i)
    {
        auto& timelines = live.animations[i]->Timelines();
        const auto& from = fresh.animations[i]->Timelines();
        for (size_t k = 0; k < timelines.size(); ++k)
        {
            TakeTimeline(*timelines[k], *from[k]);
        }
    }
    return true;
}

} // namespace Skeletal
