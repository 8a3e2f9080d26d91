#pragma once

#include "Engine/Effects/BezierSplineFX.h"

namespace Engine
{
class Texture;

// A path effect that also draws a textured quad, turned and scaled over its life.
class FX : public BezierSplineFX
{
public:
    void Draw() override;
    virtual float GetCurrentScale();
    // The tint of the quad.
    virtual void GetColor(Color& out);

    // Pixels.
    Point Size;
    Texture* SpriteTexture = nullptr;
    Rect UV;
    // Degrees.
    float StartRotation = 0.0f;
    float EndRotation = 0.0f;
    float StartSpriteScale = 1.0f;
    float EndSpriteScale = 1.0f;
};
} // namespace Engine
