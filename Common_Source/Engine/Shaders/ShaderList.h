#pragma once
// The game's GLSL programs, listed by name under "Shaders" in "shaders.desc"; the sources of
// a name N are N + "_vs.glsl" and N + "_fs.glsl".

#include "Engine/Desc/DescNode.h"

#include <string>
#include <vector>

namespace Engine
{
// The programs built as the default program (`GLDefaultShader`): the same attributes and uniforms,
// and so one vertex source, the first one's, written out under each of their names.
inline constexpr const char* DefaultPrograms[] = {"default", "multiply", "grayscale", "opaque"};

// Registers every listed program the game knows; needs the GL context. Nothing draws without
// them, so false, with one line saying why in `error`, when the list has no "Shaders" entry or a
// listed program's sources are missing or do not compile and link.
[[nodiscard]] bool LoadShaders(const DescNode& list, std::string& error);
// The same for programs by name, in their order.
[[nodiscard]] bool LoadShaders(const std::vector<std::string>& names, std::string& error);
} // namespace Engine
