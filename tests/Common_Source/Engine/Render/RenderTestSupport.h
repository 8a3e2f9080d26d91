#pragma once
// What the render tests share: the state of a picture drawn in an alpha blend by a program.

#include "Engine/Render/DrawBatcher.h"

namespace Engine::Testing
{
inline DrawState AlphaBlended(int program, int texture)
{
    DrawState state;
    state.shader = program;
    state.texture = texture;
    state.textureBound = DrawState::kOn;
    state.blend = DrawState::kOn;
    state.blendSource = BlendFactor::SourceAlpha;
    state.blendDestination = BlendFactor::OneMinusSourceAlpha;
    state.colorMask = ColorMask::All;
    return state;
}
} // namespace Engine::Testing
