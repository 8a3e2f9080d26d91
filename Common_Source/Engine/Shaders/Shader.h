#pragma once
// A registered program: its name, its sources and the program object it owns.

#include "Engine/Shaders/ShaderImpl.h"

#include <memory>
#include <string>

namespace Engine
{
class Shader
{
public:
    Shader(const std::string& shaderName, std::unique_ptr<ShaderImpl> implementation,
           const std::string& vertex, const std::string& fragment);
    virtual ~Shader();

    std::string name;
    std::string vertexSource;
    std::string fragmentSource;
    std::unique_ptr<ShaderImpl> impl;
};
} // namespace Engine
