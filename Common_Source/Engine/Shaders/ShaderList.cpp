#include "Engine/Shaders/ShaderList.h"

#include "Engine/Files/FileSystem.h"
#include "Engine/Platform/Log.h"
#include "Engine/Shaders/GLDefaultShader.h"
#include "Engine/Shaders/MapWaterShader.h"
#include "Engine/Shaders/ShaderRegistry.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine
{
namespace
{
// Found (language variant first) and not empty.
bool ReadSource(const std::string& name, std::string& text)
{
    FileNode* file = FileSystem::Find(name);
    return file != nullptr && file->ReadText(text, false);
}

std::unique_ptr<ShaderImpl> MakeProgram(const std::string& name)
{
    if (name == "default" || name == "multiply" || name == "grayscale" || name == "opaque" ||
        name == "visible")
    {
        return std::make_unique<GLDefaultShader>();
    }
    if (name == "water_low")
    {
        return std::make_unique<MapWaterShader>();
    }
    return nullptr;
}
} // namespace

void LoadShaders(const DescNode& list)
{
    std::vector<std::string> names;
    list.GetStringList("Shaders", names);
    LoadShaders(names);
}

void LoadShaders(const std::vector<std::string>& names)
{
    for (const std::string& name : names)
    {
        std::string vertexName = name + "_vs.glsl";
        std::string fragmentName = name + "_fs.glsl";
        std::string vertexSource;
        std::string fragmentSource;
        bool vertexRead = ReadSource(vertexName, vertexSource);
        bool fragmentRead = ReadSource(fragmentName, fragmentSource);
        if (!vertexRead || !fragmentRead)
        {
            Log("Shader load error: %s: %i %s: %i\n", vertexName.c_str(), vertexRead ? 1 : 0,
                fragmentName.c_str(), fragmentRead ? 1 : 0);
            continue;
        }
        std::unique_ptr<ShaderImpl> program = MakeProgram(name);
        if (program != nullptr)
        {
            ShaderRegistry::Register(name, std::move(program), vertexSource, fragmentSource);
        }
    }
}
} // namespace Engine
