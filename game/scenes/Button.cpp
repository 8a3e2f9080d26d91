/*
 * Turns touches into a button's pressed and highlighted state and draws the look that matches. A
 * press sets both flags, a move changes only the highlight, and a release clears both before
 * deciding whether it was a click. Hit tests during a press follow the look on screen, while the
 * release is judged by the normal rect.
 */
#include "game/scenes/Button.h"

#include "Engine/Render/Graphics.h"
#include "game/scenes/GameSounds.h"

namespace
{
constexpr Engine::Rect kFullUV{0.0f, 0.0f, 1.0f, 1.0f};
}

Engine::Rect RectAround(const Engine::Point& centre, const Engine::Point& size)
{
    // A centre of (100, 50) and a size of (40, 20) give the edges 80, 40, 120 and 60.
    return {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, centre.x + size.x * 0.5f,
            centre.y + size.y * 0.5f};
}

bool RectContains(const Engine::Rect& rect, const Engine::Point& point)
{
    return point.x >= rect.x0 && point.x <= rect.x1 && point.y >= rect.y0 && point.y <= rect.y1;
}

void PlayClickSound()
{
    GameSounds::PlayUiSound(GameSounds::EffectSound::Click);
}

Button::Button(int controlId, BaseScene* ownerScene, const Engine::Point& normalCentre,
               const Engine::Point& normalSize, Engine::Texture* normalTexture,
               const Engine::Point& pressedCentre, const Engine::Point& pressedSize,
               Engine::Texture* pressedTexture)
    : GUIElement(controlId, ownerScene, true), NormalCentre(normalCentre),
      PressedCentre(pressedCentre), NormalSize(normalSize), PressedSize(pressedSize),
      NormalTexture(normalTexture), PressedTexture(pressedTexture)
{
}

Engine::Rect Button::GetRect() const
{
    return Highlighted ? RectAround(PressedCentre, PressedSize) : GetNormalRect();
}

Engine::Rect Button::GetNormalRect() const
{
    return RectAround(NormalCentre, NormalSize);
}

bool Button::Contains(const Engine::Point& point) const
{
    return RectContains(GetRect(), point);
}

void Button::Draw()
{
    if (BackgroundTexture != nullptr)
    {
        const Engine::Rect& r = BackgroundRect;
        Engine::Graphics::BindTexture(BackgroundTexture);
        Engine::Graphics::DrawRect({(r.x0 + r.x1) * 0.5f, (r.y0 + r.y1) * 0.5f},
                                   {r.x1 - r.x0, r.y1 - r.y0}, kFullUV, Color);
    }
    Engine::Texture* texture = Highlighted ? PressedTexture : NormalTexture;
    // Only the state picture is skipped here; a background has already been drawn above.
    if (texture == nullptr)
    {
        return;
    }
    Engine::Graphics::BindTexture(texture);
    Engine::Graphics::DrawRect(Highlighted ? PressedCentre : NormalCentre,
                               Highlighted ? PressedSize : NormalSize, kFullUV, Color);
}

bool Button::OnTouchDown(float x, float y)
{
    Pressed = Contains({x, y});
    Highlighted = Pressed;
    return Pressed;
}

bool Button::OnTouchMove(float x, float y)
{
    if (!Pressed)
    {
        return false;
    }
    // Sliding off drops the highlight but keeps Pressed, so sliding back lights the button again.
    // The rect tested is that of the current look, so the edge for leaving can differ from the
    // edge for returning.
    Highlighted = Contains({x, y});
    return Highlighted;
}

bool Button::OnTouchUp(float x, float y)
{
    const bool wasPressed = Pressed;
    Pressed = false;
    Highlighted = false;
    // The press is remembered in wasPressed because the flags are already reset, which happens
    // whether or not the release counts as a click.
    if (!wasPressed || !RectContains(GetNormalRect(), {x, y}))
    {
        return false;
    }
    PlayClickSound();
    return true;
}
