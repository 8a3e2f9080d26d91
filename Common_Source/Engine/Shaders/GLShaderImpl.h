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
    [[nodiscard]] bool Create(const std::string& vertexSource, const std::string& fragmentSource,
                              Failure& failure) override;
    void Destroy() override;
    void Use() override;
    void Unuse() override;
    void SetMVP(const Matrix4& matrix) override;
    // Fixed attribute locations, before linking.
    virtual void BindAttributes() {}
    // Uniform locations, after linking.
    virtual void GetUniforms();

    uint32_t ProgramId() const { return program_; }

protected:
    // False, with the driver's log, when the source does not compile.
    static bool CompileShader(const std::string& source, uint32_t type, uint32_t& id,
                              std::string& log);
    bool Link(std::string& log);
    int UniformLocation(const char* name) const;

    uint32_t vertexShader_ = 0;
    uint32_t fragmentShader_ = 0;
    uint32_t program_ = 0;
    int mvpLocation_ = -1;
};

// Every source starts with this, so sources written for GL ES keep compiling.
extern const char* const kPrecisionPrefix;
} // namespace Engine
