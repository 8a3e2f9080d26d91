#pragma once
// One compiled GPU program, seen by the registry and the renderer.

#include "Engine/Core/Matrix4.h"

#include <string>

namespace Engine
{
class ShaderImpl
{
public:
    // What could not be built, with the driver's words for it.
    struct Failure
    {
        enum class Stage
        {
            Vertex,
            Fragment,
            Link
        };
        Stage stage = Stage::Link;
        std::string log;
    };

    virtual ~ShaderImpl() = default;
    // False, with the failure, when the sources do not compile or the program does not link.
    [[nodiscard]] virtual bool Create(const std::string& /*vertexSource*/,
                                      const std::string& /*fragmentSource*/, Failure& /*failure*/)
    {
        return true;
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
