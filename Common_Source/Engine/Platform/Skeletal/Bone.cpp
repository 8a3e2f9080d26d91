/*
 * Turns a bone's local pose into a world matrix and position. The constructor copies the setup
 * pose from the bone data, after which the local fields may be changed and UpdateWorldTransform
 * folds them into the parent's world values. Since it reads the parent's matrix as it stands, a
 * child updated before its parent gets a stale result. The transform mode decides how much of the
 * parent's matrix is inherited, while the position always goes through the full matrix.
 */
#include "Engine/Platform/Skeletal/Bone.h"

#include "Engine/Platform/Skeletal/MathUtil.h"
#include "Engine/Platform/Skeletal/SkeletonData.h"

#include <cmath>

namespace Skeletal
{

Bone::Bone(const BoneData& boneData, Bone* parentBone) : data(&boneData), parent(parentBone)
{
    SetToSetupPose();
}

void Bone::SetToSetupPose()
{
    x = data->x;
    y = data->y;
    rotation = data->rotation;
    scaleX = data->scaleX;
    scaleY = data->scaleY;
    shearX = data->shearX;
    shearY = data->shearY;
}

void Bone::UpdateWorldTransform(float skeletonX, float skeletonY)
{
    // The y axis has its own angle, 90 degrees on from x plus shearY, so unequal shears skew the
    // bone. With rotation 90, no shear and unit scale, the matrix is (0 -1; 1 0).
    const float rotationY = rotation + 90.0f + shearY;
    float la = CosDeg(rotation + shearX) * scaleX;
    float lb = CosDeg(rotationY) * scaleY;
    float lc = SinDeg(rotation + shearX) * scaleX;
    float ld = SinDeg(rotationY) * scaleY;
    if (parent == nullptr)
    {
        a = la;
        b = lb;
        c = lc;
        d = ld;
        worldX = x + skeletonX;
        worldY = y + skeletonY;
        return;
    }

    float pa = parent->a;
    float pb = parent->b;
    float pc = parent->c;
    float pd = parent->d;
    worldX = pa * x + pb * y + parent->worldX;
    worldY = pc * x + pd * y + parent->worldY;

    switch (data->transformMode)
    {
    case TransformMode::Normal:
        a = pa * la + pb * lc;
        b = pa * lb + pb * ld;
        c = pc * la + pd * lc;
        d = pc * lb + pd * ld;
        return;
    case TransformMode::OnlyTranslation:
        a = la;
        b = lb;
        c = lc;
        d = ld;
        return;
    case TransformMode::NoRotationOrReflection:
    {
        // Keep the parent's scale and shear, drop its rotation.
        float parentRotation = 0.0f;
        float s = pa * pa + pc * pc;
        if (s > 0.0001f)
        {
            // The determinant over the squared x axis length gives the y scale relative to x; fabs
            // drops a reflection. The rebuilt pb has the opposite sign to a plain rotation's,
            // hence the minus signs in a and b below.
            s = std::fabs(pa * pd - pb * pc) / s;
            pb = pc * s;
            pd = pa * s;
            parentRotation = std::atan2(pc, pa) * kRadToDeg;
        }
        else
        {
            // The parent's x axis has collapsed, so its angle is taken from the y axis instead,
            // avoiding a division by nearly zero.
            pa = 0.0f;
            pc = 0.0f;
            parentRotation = 90.0f - std::atan2(pd, pb) * kRadToDeg;
        }
        const float rx = rotation + shearX - parentRotation;
        const float ry = rotation + shearY - parentRotation + 90.0f;
        la = CosDeg(rx) * scaleX;
        lb = CosDeg(ry) * scaleY;
        lc = SinDeg(rx) * scaleX;
        ld = SinDeg(ry) * scaleY;
        a = pa * la - pb * lc;
        b = pa * lb - pb * ld;
        c = pc * la + pd * lc;
        d = pc * lb + pd * ld;
        return;
    }
    case TransformMode::NoScale:
    case TransformMode::NoScaleOrReflection:
    {
        // Keep the parent's rotation with its scale normalised away.
        const float cosine = CosDeg(rotation);
        const float sine = SinDeg(rotation);
        float za = pa * cosine + pb * sine;
        float zc = pc * cosine + pd * sine;
        float s = std::sqrt(za * za + zc * zc);
        if (s > 0.00001f)
        {
            s = 1.0f / s;
        }
        za *= s;
        zc *= s;
        s = std::sqrt(za * za + zc * zc);
        // The second axis is built a quarter turn from the first, with equal length, so the
        // parent's shear is lost too.
        const float r = kPi / 2.0f + std::atan2(zc, za);
        float zb = std::cos(r) * s;
        float zd = std::sin(r) * s;
        la = CosDeg(shearX) * scaleX;
        lb = CosDeg(90.0f + shearY) * scaleY;
        lc = SinDeg(shearX) * scaleX;
        ld = SinDeg(90.0f + shearY) * scaleY;
        // Only "no scale" follows a reflecting parent.
        if (data->transformMode == TransformMode::NoScale && pa * pd - pb * pc < 0.0f)
        {
            zb = -zb;
            zd = -zd;
        }
        a = za * la + zb * lc;
        b = za * lb + zb * ld;
        c = zc * la + zd * lc;
        d = zc * lb + zd * ld;
        return;
    }
    }
}

} // namespace Skeletal
