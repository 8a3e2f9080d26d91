/*
 * Turns a list of program names into programs registered with ShaderRegistry. For a name, both
 * GLSL sources are read, the matching ShaderImpl is chosen and the two are handed to the registry,
 * which creates the program. The first failure of a program the game knows ends the loading with a
 * one-line reason; programs registered before it stay registered.
 */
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

// A driver's log spans lines; the reason is told in one.
std::string OneLine(const std::string& log)
{
    std::string line;
    for (char c : log)
    {
        // A run of white space becomes one space and a leading run vanishes: "\nbad\r\n\ttype"
        // gives "bad type". So one trailing space at most is left to pop below.
        const bool space = c == '\n' || c == '\r' || c == '\t' || c == ' ';
        if (space && (line.empty() || line.back() == ' '))
        {
            continue;
        }
        line += space ? ' ' : c;
    }
    while (!line.empty() && line.back() == ' ')
    {
        line.pop_back();
    }
    return line.empty() ? "no log from the driver" : line;
}

std::unique_ptr<ShaderImpl> MakeProgram(const std::string& name)
{
    // These names are kept apart from DefaultPrograms in the header, so a change to one list has
    // to be made in the other.
    if (name == "default" || name == "multiply" || name == "grayscale" || name == "opaque")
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

bool LoadShaders(const DescNode& list, std::string& error)
{
    std::vector<std::string> names;
    if (!list.GetStringList("Shaders", names))
    {
        error = "the shader list \"shaders.desc\" names no shaders";
        return false;
    }
    return LoadShaders(names, error);
}

bool LoadShaders(const std::vector<std::string>& names, std::string& error)
{
    for (const std::string& name : names)
    {
        std::string vertexName = name + "_vs.glsl";
        std::string fragmentName = name + "_fs.glsl";
        std::string vertexSource;
        std::string fragmentSource;
        bool vertexRead = ReadSource(vertexName, vertexSource);
        bool fragmentRead = ReadSource(fragmentName, fragmentSource);
        // Made before the sources are checked, because a null program decides how a missing source
        // is treated: an unknown name is logged and skipped, a known one ends the loading.
        std::unique_ptr<ShaderImpl> program = MakeProgram(name);
        if (!vertexRead || !fragmentRead)
        {
            Log("Shader load error: %s: %i %s: %i\n", vertexName.c_str(), vertexRead ? 1 : 0,
                fragmentName.c_str(), fragmentRead ? 1 : 0);
            // Only the game's own programs are needed.
            if (program == nullptr)
            {
                continue;
            }
            // With both sources unread, the vertex file is the one named.
            error =
                "shader \"" + (vertexRead ? fragmentName : vertexName) + "\" is missing or empty";
            return false;
        }
        if (program == nullptr)
        {
            continue;
        }
        ShaderImpl::Failure failure;
        if (!ShaderRegistry::Register(name, std::move(program), vertexSource, fragmentSource,
                                      failure))
        {
            // A link failure concerns both files, so it gives the bare name; a compile failure
            // gives the file of the stage that failed.
            error = failure.stage == ShaderImpl::Failure::Stage::Link
                        ? "shader \"" + name + "\" failed to link: " + OneLine(failure.log)
                        : "shader \"" +
                              (failure.stage == ShaderImpl::Failure::Stage::Vertex ? vertexName
                                                                                   : fragmentName) +
                              "\" failed to compile: " + OneLine(failure.log);
            return false;
        }
    }
    return true;
}
} // namespace Engine
