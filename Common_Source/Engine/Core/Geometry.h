#pragma once
// The small value types shared by layouts, drawing and the desc readers.

namespace Engine
{

struct Point
{
    float x = 0.0f;
    float y = 0.0f;
};

struct Rect
{
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;
};

// Channels in 0..1.
struct Color
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
};

inline constexpr Color ColorWhite{1.0f, 1.0f, 1.0f, 1.0f};

} // namespace Engine
