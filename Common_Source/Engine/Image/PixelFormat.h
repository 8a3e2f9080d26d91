#pragma once
// The pixel format codes a decoded picture carries and the renderer's CreateTexture takes.

namespace Engine
{
enum class PixelFormat : int
{
    None = 0,
    Rgb = 1,
    Rgba = 2,
    Rgb2 = 3,
    Rgba4444 = 4,
    Pvrtc2 = 5,
    Pvrtc4 = 6,
    Alpha = 7,
};
} // namespace Engine
