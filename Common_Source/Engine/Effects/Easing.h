#pragma once

namespace Engine
{
// Easing curves of effect paths: 0 linear, 1 ease in, 2 ease out, 3 ease in-out; any other type
// is linear. The argument and result run from 0 to 1.
enum EasingType
{
    EaseLinear = 0,
    EaseIn = 1,
    EaseOut = 2,
    EaseInOut = 3,
};

float Ease(int type, float c);
} // namespace Engine
