#include "Engine/Platform/FrameTime.h"

namespace Engine
{
float FrameDeltaMs = 0.0f;
} // namespace Engine
