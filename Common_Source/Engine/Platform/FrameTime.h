#pragma once

namespace Engine
{
// Time step of the current frame in milliseconds, 1 to 66 once the first frame has run; every
// animation, effect, sound delay, fade and frame-time countdown advances by it.
extern float FrameDeltaMs;
} // namespace Engine
