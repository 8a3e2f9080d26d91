#pragma once
// A GLSL program built from a vertex and a fragment source.

#include "Engine/Shaders/ShaderImpl.h"

#include <cstdint>

namespace Engine
{
class GLShaderImpl : public ShaderImpl
{
public:
    ~GLShaderImpl() override;
    void Create(const std::string& vertexSource, const std::string& fragmentSource) override;
    void Destroy() override;
    void Use() override;
    void Unuse() override;
    void SetMVP(const Matrix4& matrix) override;
    // Fixed attribute locations, before linking.
    virtual void BindAttributes() {}
    // Uniform locations, after linking.
    virtual void GetUniforms();

    uint32_t ProgramId() const { return m_Program; }

protected:
    static void CompileShader(const std::string& source, uint32_t type, uint32_t& id);
    void Link();
    int UniformLocation(const char* name) const;

    uint32_t m_VertexShader = 0;
    uint32_t m_FragmentShader = 0;
    uint32_t m_Program = 0;
    int m_MvpLocation = -1;
};

// Every source starts with this, so sources written for GL ES keep compiling.
extern const char* const kPrecisionPrefix;
} // namespace Engine
