#pragma once
// The pixel format codes a decoded picture carries and the renderer's CreateTexture takes.

namespace Engine
{
namespace PixelFormat
{
constexpr int None = 0;
constexpr int Rgb = 1;
constexpr int Rgba = 2;
constexpr int Rgb2 = 3;
constexpr int Rgba4444 = 4;
constexpr int Pvrtc2 = 5;
constexpr int Pvrtc4 = 6;
constexpr int Alpha = 7;
} // namespace PixelFormat
} // namespace Engine
