#include "game/map/MapDecal.h"

#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Render/Graphics.h"

Engine::Color TintColor(const float* tint)
{
    if (tint == nullptr)
    {
        return Engine::ColorWhite;
    }
    return {tint[0], tint[1], tint[2], tint[3]};
}

void MapDecal::Draw(const Engine::Point& offset, const float* tint) const
{
    const Engine::Color colour = TintColor(tint);
    if (Animation != nullptr)
    {
        Animation->position = {offset.x + Rect.x0, offset.y + Rect.y0};
        Animation->Draw(false, colour);
        return;
    }
    if (Texture == nullptr)
    {
        return;
    }
    Engine::Graphics::BindTexture(Texture);
    Engine::Graphics::DrawRect(
        {(Rect.x0 + Rect.x1) * 0.5f + offset.x, (Rect.y0 + Rect.y1) * 0.5f + offset.y},
        {Rect.x1 - Rect.x0, Rect.y1 - Rect.y0}, {0.0f, 0.0f, 1.0f, 1.0f}, colour);
}
