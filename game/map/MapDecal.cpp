/*
 * Draws a map decoration as a skeleton animation or as a plain picture, and derives the skeleton
 * and animation names from its kind and flags. StartAnimation fetches the cached animation under
 * those names; once it is set, Draw prefers it to the picture. The tint conversion also serves the
 * other map drawing.
 */
#include "game/map/MapDecal.h"

#include "Engine/Animation/AnimationCache.h"
#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Render/Graphics.h"
#include "game/map/MapNames.h"

Engine::Color TintColor(const float* tint)
{
    if (tint == nullptr)
    {
        return Engine::ColorWhite;
    }
    // The tint must point to at least four floats: red, green, blue and alpha.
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
    // DrawRect takes a centre and a size: a rect from 100 to 300 with an offset of 50 gives centre
    // 250 and width 200.
    Engine::Graphics::DrawRect(
        {(Rect.x0 + Rect.x1) * 0.5f + offset.x, (Rect.y0 + Rect.y1) * 0.5f + offset.y},
        {Rect.x1 - Rect.x0, Rect.y1 - Rect.y0}, {0.0f, 0.0f, 1.0f, 1.0f}, colour);
}

std::string MapDecal::GetSkeletonName() const
{
    if (Icon)
    {
        return MapNames::Decals;
    }
    return "stage" + std::to_string(Stage + 1) + MapNames::StageDecalsSuffix;
}

std::string MapDecal::GetAnimationName() const
{
    if (Icon)
    {
        return New ? MapNames::IconActivate : MapNames::IconActive;
    }
    if (!New)
    {
        return Name + "_active";
    }
    // Reached only with New set, so Deactivate does not change the name for a decoration that is
    // not new.
    return Name + (Deactivate ? "_deactivate" : "_activate");
}

float MapDecal::StartAnimation(float scale)
{
    Animation = Engine::AnimationCache::Acquire(GetSkeletonName());
    if (Animation == nullptr)
    {
        return 0.0f;
    }
    Animation->Play(Icon ? Name : "", GetAnimationName(), !New);
    if (Animation->HasSkeleton())
    {
        Animation->SetScale(scale, scale);
    }
    // A new decoration settles into its steady loop, unless it goes away.
    if (New && !Deactivate)
    {
        Animation->QueueAnimation(Icon ? MapNames::IconActive : Name + "_active", true);
    }
    return Animation->GetDuration();
}
