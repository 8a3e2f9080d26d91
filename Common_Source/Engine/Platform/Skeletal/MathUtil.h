#pragma once
// Angle helpers of the skeletal runtime, which keeps its angles in degrees.

#include <cmath>

namespace Skeletal
{

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

inline float CosDeg(float degrees)
{
    return std::cos(degrees * kDegToRad);
}

inline float SinDeg(float degrees)
{
    return std::sin(degrees * kDegToRad);
}

// Brings an angle difference into -180..180, so mixing takes the short way round.
inline float WrapDegrees(float degrees)
{
    return degrees - 360.0f * std::round(degrees / 360.0f);
}

inline float Sign(float value)
{
    return value > 0.0f ? 1.0f : (value < 0.0f ? -1.0f : 0.0f);
}

} // namespace Skeletal
