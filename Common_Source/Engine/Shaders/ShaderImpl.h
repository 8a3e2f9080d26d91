#pragma once
// One compiled GPU program, seen by the registry and the renderer.

#include "Engine/Core/Matrix4.h"

#include <string>

namespace Engine
{
class ShaderImpl
{
public:
    virtual ~ShaderImpl() = default;
    virtual void Create(const std::string& /*vertexSource*/, const std::string& /*fragmentSource*/)
    {
    }
    virtual void Destroy() {}
    virtual void Use() {}
    virtual void Unuse() {}
    // The program's own parameter block, if it has one.
    virtual void* GetParams() { return nullptr; }
    virtual int GetVertexLocation() { return -1; }
    virtual int GetTexCoordLocation() { return -1; }
    virtual int GetColorLocation() { return -1; }
    virtual void SetMVP(const Matrix4& /*matrix*/) {}
    virtual void SetTextureUnit(int /*unit*/) {}
    virtual void SetTextureBound(bool /*bound*/) {}
};
} // namespace Engine
