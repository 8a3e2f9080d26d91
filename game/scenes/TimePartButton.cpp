/*
 * Draws a button as a partly filled pie over a base picture while Fraction lies strictly between 0
 * and 1, and as an ordinary button otherwise.
 */
#include "game/scenes/TimePartButton.h"

#include "Engine/Render/Graphics.h"
#include "Engine/Render/Texture.h"

TimePartButton::TimePartButton(int controlId, BaseScene* ownerScene,
                               const Engine::Point& normalCentre, const Engine::Point& normalSize,
                               Engine::Texture* normalTexture, const Engine::Point& pressedCentre,
                               const Engine::Point& pressedSize, Engine::Texture* pressedTexture)
    : Button(controlId, ownerScene, normalCentre, normalSize, normalTexture, pressedCentre,
             pressedSize, pressedTexture)
{
}

void TimePartButton::Draw()
{
    // Written as a negation so that a NaN fraction also takes the ordinary drawing.
    if (!(Fraction > 0.0f && Fraction < 1.0f))
    {
        Button::Draw();
        return;
    }
    // Highlighted is off while the pie is drawn and put back at the end, so the button's state
    // survives the draw.
    const bool highlighted = Highlighted;
    Highlighted = false;
    Engine::Graphics::BindTexture(BaseTexture);
    Engine::Graphics::DrawRect(NormalCentre, NormalSize, {0.0f, 0.0f, 1.0f, 1.0f}, Color);
    if (NormalTexture != nullptr)
    {
        const Engine::Texture& t = *NormalTexture;
        // The texture's own part of its atlas: offset 0.25 with scale 0.5 gives 0.25 to 0.75.
        const Engine::Rect uv{t.uvOffsetX, t.uvOffsetY, t.uvOffsetX + t.uvScaleX,
                              t.uvOffsetY + t.uvScaleY};
        Engine::Graphics::BindTexture(NormalTexture);
        Engine::Graphics::DrawPie(Fraction, GetRect(), true, uv, Color);
    }
    Highlighted = highlighted;
}
