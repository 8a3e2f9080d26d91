#pragma once
// What the render tests share: the state of a picture drawn in an alpha blend by a program, the
// six corners of a box drawn as two triangles, and a box's pixels rounded outwards.

#include "Engine/Render/DrawBatcher.h"
#include "Engine/Render/PixelBox.h"

#include <array>
#include <cmath>
#include <vector>

namespace Engine::Testing
{
inline DrawState AlphaBlended(int program, int texture)
{
    DrawState state;
    state.shader = program;
    state.texture = texture;
    state.textureBound = DrawState::Switch::On;
    state.blend = DrawState::Switch::On;
    state.blendSource = BlendFactor::SourceAlpha;
    state.blendDestination = BlendFactor::OneMinusSourceAlpha;
    state.colorMask = ColorMask::All;
    return state;
}

// Opaque white corners at depth z.
inline std::vector<Vertex> TriangleCorners(const Rect& b, float z = 0.0f)
{
    std::vector<Vertex> corners;
    for (const auto& [x, y] : std::array<std::array<float, 2>, 6>{
             {{b.x0, b.y0}, {b.x1, b.y0}, {b.x0, b.y1}, {b.x1, b.y0}, {b.x1, b.y1}, {b.x0, b.y1}}})
    {
        Vertex v;
        v.x = x;
        v.y = y;
        v.z = z;
        v.color[0] = v.color[1] = v.color[2] = v.color[3] = 255;
        corners.push_back(v);
    }
    return corners;
}

// The pixels a box reaches when its coordinates are pixels.
inline PixelBox PixelsAround(const Rect& r)
{
    return {static_cast<int>(std::floor(r.x0)), static_cast<int>(std::floor(r.y0)),
            static_cast<int>(std::ceil(r.x1)), static_cast<int>(std::ceil(r.y1))};
}
} // namespace Engine::Testing
