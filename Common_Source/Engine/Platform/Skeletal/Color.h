#pragma once

namespace Skeletal
{

// Colour channels in 0..1, as the skeleton files store them.
struct Color
{
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    friend Color operator*(const Color& x, const Color& y)
    {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    friend bool operator==(const Color&, const Color&) = default;
};

} // namespace Skeletal
