#include "Engine/Shaders/Shader.h"

namespace Engine
{
Shader::Shader(const std::string& shaderName, std::unique_ptr<ShaderImpl> implementation,
               const std::string& vertex, const std::string& fragment)
    : name(shaderName), vertexSource(vertex), fragmentSource(fragment),
      impl(std::move(implementation))
{
}

Shader::~Shader()
{
    // The program goes before the texts it was built from.
    impl.reset();
}
} // namespace Engine
