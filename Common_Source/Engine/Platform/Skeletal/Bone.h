#pragma once

namespace Skeletal
{

struct BoneData;

// A posed bone: local transform fields, and the world transform computed from its parent.
class Bone
{
public:
    Bone(const BoneData& data, Bone* parent);

    const BoneData* data;
    Bone* parent;

    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float shearX = 0.0f;
    float shearY = 0.0f;

    // World transform: world = (a b; c d) * local + (worldX, worldY).
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float worldX = 0.0f;
    float worldY = 0.0f;

    void SetToSetupPose();
    // Parents must be updated first; a root is placed at the skeleton position.
    void UpdateWorldTransform(float skeletonX, float skeletonY);
};

} // namespace Skeletal
