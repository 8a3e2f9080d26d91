#pragma once
// What a slot can show: the attachment base and the vertex and clipping attachments.

#include "Engine/Platform/Skeletal/Color.h"

#include <string>
#include <vector>

namespace Skeletal
{

class Slot;
struct SlotData;

enum class AttachmentType
{
    Region,
    BoundingBox,
    Mesh,
    Path,
    Point,
    Clipping
};

class Attachment
{
public:
    Attachment(AttachmentType type, std::string name) : type_(type), name_(std::move(name)) {}
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;
    virtual ~Attachment() = default;

    AttachmentType Type() const { return type_; }
    const std::string& Name() const { return name_; }

private:
    AttachmentType type_;
    std::string name_;
};

// Vertices bound to the slot's bone, or weighted over several bones. Weighted: bones holds
// for each vertex a count followed by that many bone indices, vertices holds x, y, weight
// per bone entry. Unweighted: bones is empty and vertices holds x, y per vertex.
class VertexAttachment : public Attachment
{
public:
    using Attachment::Attachment;

    std::vector<int> bones;
    std::vector<float> vertices;
    int worldVerticesLength = 0;

    // Writes count / 2 world positions starting at float index start, each stride floats
    // apart from out[offset]; the slot's deform offsets apply when it has any.
    void ComputeWorldVertices(const Slot& slot, int start, int count, float* out, int offset,
                              int stride) const;
    // Every vertex, packed x, y.
    void ComputeWorldVertices(const Slot& slot, float* out) const
    {
        ComputeWorldVertices(slot, 0, worldVerticesLength, out, 0, 2);
    }
    // Whether a deform key made for the given attachment moves this one.
    virtual bool AppliesDeform(const VertexAttachment* keyed) const { return keyed == this; }
};

class ClippingAttachment : public VertexAttachment
{
public:
    explicit ClippingAttachment(std::string name)
        : VertexAttachment(AttachmentType::Clipping, std::move(name))
    {
    }

    // Clipping stops after this slot; null clips to the end of the draw order.
    const SlotData* endSlot = nullptr;
    Color color;
};

} // namespace Skeletal
