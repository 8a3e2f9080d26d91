#pragma once

#include "Engine/Effects/TextFX.h"

// The points of a cleared cell rising from it, outlined in the colours of its chip.
class FieldTextFX : public Engine::TextFX
{
public:
    FieldTextFX(float outlineSize, Engine::Color outlineColor)
        : OutlineSize(outlineSize), OutlineColor(outlineColor)
    {
    }
    void Draw() override;

    float OutlineSize = 0.0f;
    Engine::Color OutlineColor;
};
