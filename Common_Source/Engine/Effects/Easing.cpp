/*
 * Bends a progress of 0 to 1 along the chosen curve.
 */
#include "Engine/Effects/Easing.h"

namespace Engine
{
float Ease(int type, float c)
{
    switch (type)
    {
    case EaseIn:
        return c * c;
    case EaseOut:
        return 2.0f * c / (c + 1.0f);
    case EaseInOut:
        // Both halves meet at 0.5, and c = 1 gives 1.5 - 0.5 = 1.
        return c < 0.5f ? 2.0f * c * c : 1.5f - 1.0f / (2.0f * c);
    default:
        return c;
    }
}
} // namespace Engine
