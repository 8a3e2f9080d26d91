#pragma once
// The game's GLSL programs, listed by name under "Shaders" in "shaders.desc"; the sources of
// a name N are N + "_vs.glsl" and N + "_fs.glsl".

#include "Engine/Desc/DescNode.h"

#include <string>
#include <vector>

namespace Engine
{
// Registers every listed program the game knows; needs the GL context.
void LoadShaders(const DescNode& list);
// The same for programs by name, in their order.
void LoadShaders(const std::vector<std::string>& names);
} // namespace Engine
