#pragma once

#include <cstdint>

class DescObstacle;

// An object standing on a board cell, made from its obstacle description. Declared for the
// cells; the objects module fills in its behaviour.
class TileObject
{
public:
    TileObject(const DescObstacle* desc, int32_t count) : Desc(desc), Count(count) {}

    // A hit on the object; lands with the objects module.
    void OnHit();

    const DescObstacle* Desc = nullptr;
    // Hits left.
    int32_t Count = 1;
    // A timed object's period in ms; an untimed one counts moves.
    int32_t Period = 0;
    float Countdown = 0.0f;
};
