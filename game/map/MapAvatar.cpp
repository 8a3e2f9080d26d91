/*
 * Moves and draws a player's figure on the map, which either stands at its level or walks from one
 * level to another. Init clears the record, the walk's end points are filled in from outside, and
 * StartAnimation arms the move timer. Update turns that timer into a position frame by frame, and
 * Draw puts the figure there with the player's picture over it. Until StartAnimation has run
 * nothing is drawn, and a walking figure is held at its start.
 */
#include "game/map/MapAvatar.h"

#include "Engine/Animation/AnimationCache.h"
#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Platform/FrameTime.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/TextureManager.h"
#include "game/map/MapDecal.h"
#include "game/map/MapNames.h"
#include "game/profile/Player.h"

#include <algorithm>

void MapAvatar::Init(Player* player, const Engine::Point& offset)
{
    *this = MapAvatar{};
    PlayerRecord = player;
    Offset = offset;
}

bool MapAvatar::HasWalk() const
{
    return From.number != -1 && From != To;
}

void MapAvatar::StartAnimation(float scale, float moveTime)
{
    Animation = Engine::AnimationCache::Acquire(MapNames::Decals);
    if (Animation != nullptr)
    {
        Animation->Play("", MapNames::AvatarActivate, false);
        Animation->SetScale(scale, scale);
    }
    if (HasWalk())
    {
        // The figure greets at its level first, then walks for the move time.
        MoveTime = moveTime;
        // With a greeting of 800 ms and a move time of 1000, the timer starts at 1800. Update
        // holds the figure at the start until 1000 is left; with 250 left it has covered 0.75 of
        // the way.
        MoveTimer = (Animation != nullptr ? Animation->GetDuration() : 0.0f) + moveTime;
    }
    if (Animation != nullptr)
    {
        Animation->QueueAnimation(MapNames::AvatarActive, true);
    }
    Started = true;
}

void MapAvatar::Update(const Engine::Point& levelPosition)
{
    MoveTimer = std::max(0.0f, MoveTimer - Engine::FrameDeltaMs);
    if (!HasWalk())
    {
        Position = levelPosition;
        return;
    }
    if (!Started)
    {
        Position = FromPosition;
        return;
    }
    // A move time of 0 puts the figure at the end at once and avoids a division by zero.
    const float f = MoveTime > 0.0f ? 1.0f - std::min(1.0f, MoveTimer / MoveTime) : 1.0f;
    Position = {FromPosition.x + (ToPosition.x - FromPosition.x) * f,
                FromPosition.y + (ToPosition.y - FromPosition.y) * f};
}

void MapAvatar::Draw(const float* tint) const
{
    if (!Started || Animation == nullptr)
    {
        return;
    }
    const Engine::Color colour = TintColor(tint);
    const Engine::Point at{Position.x + Offset.x, Position.y + Offset.y};
    Animation->position = at;
    Animation->Draw(false, colour);
    Engine::Rect slot;
    Animation->GetSlotRect(slot, MapNames::AvatarSlot, at);
    Engine::Texture* picture = Picture();
    // An empty slot rect leaves the figure without a picture.
    if (picture == nullptr || slot.x1 <= slot.x0 || slot.y1 <= slot.y0)
    {
        return;
    }
    Engine::Graphics::BindTexture(picture);
    Engine::Graphics::DrawRect({(slot.x0 + slot.x1) * 0.5f, (slot.y0 + slot.y1) * 0.5f},
                               {slot.x1 - slot.x0, slot.y1 - slot.y0}, {0.0f, 0.0f, 1.0f, 1.0f},
                               colour);
}

Engine::Texture* MapAvatar::Picture() const
{
    if (PlayerRecord == nullptr)
    {
        return Engine::TextureManager::GetTexture(MapNames::DefaultAvatar);
    }
    if (PlayerRecord->Avatar == nullptr)
    {
        // Looked up once, then kept with the player.
        PlayerRecord->Avatar = Engine::TextureManager::FindTexture(PlayerRecord->Id + ".jpg");
    }
    return PlayerRecord->Avatar != nullptr
               ? PlayerRecord->Avatar
               : Engine::TextureManager::GetTexture(MapNames::DefaultAvatar);
}
