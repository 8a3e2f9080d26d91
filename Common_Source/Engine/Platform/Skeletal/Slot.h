#pragma once
// A slot of a posed skeleton: its bone, colour, current attachment and deform.

#include "Engine/Platform/Skeletal/Color.h"

#include <vector>

namespace Skeletal
{

class Attachment;
class Bone;
class Skeleton;
struct SlotData;

class Slot
{
public:
    Slot(const SlotData& data, Bone& bone, Skeleton& skeleton);

    const SlotData* data;
    Bone* bone;
    Skeleton* skeleton;
    Color color;
    const Attachment* attachment = nullptr;
    // Deform offsets (or whole local vertices for unweighted meshes) set by deform keys.
    std::vector<float> deform;

    // A new attachment drops the deform of the old one.
    void SetAttachment(const Attachment* item);
    void SetToSetupPose();
};

} // namespace Skeletal
