#pragma once
// A figure on the map standing at the level a player has reached; the player's own figure walks
// from the level just won to the next one.

#include "Engine/Core/Geometry.h"
#include "game/values/LevelId.h"

class Player;
namespace Engine
{
class SpineAnimation;
class Texture;
} // namespace Engine

struct MapAvatar
{
    static constexpr float kDefaultMoveTimeMs = 1000.0f;

    // No walk, no figure, timers at 0.
    void Init(Player* player, const Engine::Point& offset);
    // From set and different from to.
    bool HasWalk() const;
    // Plays "avatar_activate" once, then "avatar_active" looped; with a walk the figure waits
    // while the first plays and then walks for the move time.
    void StartAnimation(float scale, float moveTime);
    // Counts the walk down and places the figure: at the level without a walk, at the walk's
    // start until started, else linearly along the walk.
    void Update(const Engine::Point& levelPosition);
    // Only once started: the figure at its position plus its offset, the player's picture in its
    // slot "rect_avatar".
    void Draw(const float* tint) const;
    // The player's picture (Id + ".jpg", looked up once) or the default one.
    Engine::Texture* Picture() const;

    // Not owned.
    Player* PlayerRecord = nullptr;
    // Owned by the animation cache; none until started.
    Engine::SpineAnimation* Animation = nullptr;
    // Drawn only once started.
    bool Started = false;
    Engine::Point Position;
    Engine::Point FromPosition;
    Engine::Point ToPosition;
    // Added when drawing, so that figures on one level fan out.
    Engine::Point Offset;
    LevelId From;
    LevelId To;
    float MoveTimer = 0.0f;
    float MoveTime = kDefaultMoveTimeMs;
};
