/*
 * Reports fixed slots for position, texture coordinates and colour, so callers need not query the
 * program.
 */
#pragma once
// The textured, vertex-coloured program that draws nearly everything.

#include "Engine/Shaders/GLShaderImpl.h"

namespace Engine
{
class GLDefaultShader : public GLShaderImpl
{
public:
    // These three numbers must match the slots that BindAttributes binds.
    int GetVertexLocation() override { return 0; }
    int GetTexCoordLocation() override { return 1; }
    int GetColorLocation() override { return 2; }
    void SetTextureUnit(int unit) override;
    void SetTextureBound(bool bound) override;
    void BindAttributes() override;
    void GetUniforms() override;

private:
    int textureLocation_ = -1;
    int textureBindLocation_ = -1;
};
} // namespace Engine
