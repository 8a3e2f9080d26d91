#pragma once

#include <cstdint>

class BoardCell;
class BoardListener;
class DescObstacle;

// An obstacle on one board cell: a plate under the chip (type 0), or a creature that fills the
// cell (types 1 to 4) and, for types 2 to 4, walks to a neighbour from time to time. The cell
// that holds it owns it.
class TileObject
{
public:
    TileObject(const DescObstacle* desc, int32_t hits, BoardCell* owner);

    // One hit, reported to the listener; the owner cell deletes the object once no hits are left.
    void OnHit(BoardListener& listener);
    // Walking and its countdown, once per frame; only walkers move.
    void Update(float dt);
    // Hands the object to its destination, leaving the child behind.
    void StepToNextCell();
    // The description's walking sound, played when the board starts a walk.
    void PlayMoveSound() const;

    int32_t Type() const;
    bool Walks() const;
    // The description's walk time in ms, at least 1.
    float WalkTime() const;

    const DescObstacle* Desc = nullptr;
    int32_t HitsLeft = 1;
    // The walking period is in ms, else in moves.
    bool Timed = false;
    int32_t Period = 1;
    float Countdown = 1000.0f;
    float MoveTimer = 0.0f;
    bool Moving = false;
    BoardCell* Owner = nullptr;
    BoardCell* Destination = nullptr;
};
