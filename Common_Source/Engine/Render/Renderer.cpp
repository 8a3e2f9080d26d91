#include "Engine/Render/Renderer.h"

namespace Engine
{
Renderer* TheRenderer = nullptr;
} // namespace Engine
