/*
 * Draws the skeleton, if there is one, and then a textured quad centred on the current path point.
 * Rotation and scale follow the plain progress, while the position follows the eased path.
 */
#include "Engine/Effects/FX.h"

#include "Engine/Render/Graphics.h"

namespace Engine
{
void FX::Draw()
{
    AnimationFX::Draw();
    if (SpriteTexture == nullptr)
    {
        return;
    }
    const float progress = Progress();
    const Point point = CurrentPoint();
    const float angle = StartRotation == EndRotation
                            ? StartRotation
                            : StartRotation + (EndRotation - StartRotation) * progress;
    const float s = GetCurrentScale();
    const float w = Size.x * s;
    const float h = Size.y * s;
    Color color;
    GetColor(color);
    Graphics::BindTexture(SpriteTexture);
    // The quad is centred: at point (100, 50), a scaled size of 40 by 20 spans 80 to 120 and 40 to
    // 60.
    Graphics::DrawRotatedRect(
        angle, Rect{point.x - w / 2.0f, point.y - h / 2.0f, point.x + w / 2.0f, point.y + h / 2.0f},
        UV, color);
}

float FX::GetCurrentScale()
{
    if (StartSpriteScale == EndSpriteScale)
    {
        return StartSpriteScale;
    }
    return StartSpriteScale + (EndSpriteScale - StartSpriteScale) * Progress();
}

// White by default; a derived effect overrides this to tint the quad.
void FX::GetColor(Color& out)
{
    out = ColorWhite;
}
} // namespace Engine
