// The chain board's side of the objects on cells: their frame, where a walker goes next, and the
// walks counted in moves.
#include "Engine/Platform/Random.h"
#include "game/board/QSField.h"
#include "game/board/TileObject.h"

#include <algorithm>

namespace
{

// Walks toward the nearest chip with a bonus.
constexpr int32_t kBonusSeeker = 4;

} // namespace

// Updates the object on one cell once per pass. An object that steps into a cell the pass has yet
// to visit would be met again there, so objectsUpdated_ remembers those already done; the list
// must be emptied before the next pass or they would stand still.
void QSField::UpdateObject(BoardCell& cell, BoardPoint p, float dt)
{
    TileObject* object = cell.object.get();
    if (object == nullptr ||
        std::find(objectsUpdated_.begin(), objectsUpdated_.end(), object) != objectsUpdated_.end())
    {
        return;
    }
    objectsUpdated_.push_back(object);
    object->Update(dt);
    // Update can hand the object to its next cell halfway through a walk, so the cell is checked
    // to still hold it before a new walk starts from p.
    if (State == Input && cell.object.get() == object && object->Walks() && !object->Moving &&
        object->Countdown <= 0.0f)
    {
        MoveCreature(p);
    }
}

// Only sets a walk up; TileObject::Update then carries it out. With no free neighbour nothing is
// changed, so Countdown stays spent and the creature tries again at its next update in the Input
// state.
void QSField::MoveCreature(BoardPoint p)
{
    BoardCell* cell = GetCell(p);
    if (cell == nullptr || cell->object == nullptr)
    {
        return;
    }
    TileObject& object = *cell->object;
    std::vector<BoardPoint> candidates;
    CollectNeighbours(p, false, true, true, candidates);
    // A creature filling a drop's cell would swallow the drop, and its level could not be won.
    candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                    [this](BoardPoint n)
                                    { return GetCell(n)->type >= BoardCell::kDrop; }),
                     candidates.end());
    if (candidates.empty())
    {
        return;
    }
    const int32_t type = object.Type();
    BoardPoint chosen;
    std::vector<BoardPoint> bonusCells;
    CollectBonusCells(bonusCells);
    // A seeker takes the candidate closest to a bonus cell; the bonus found is not used further.
    // With no bonus on the board it falls through to a random candidate.
    if (type == kBonusSeeker && !bonusCells.empty())
    {
        BoardPoint bonus;
        CellList::ClosestPair(candidates, bonusCells, chosen, bonus);
    }
    else
    {
        // These types keep off bonus cells while a plain neighbour exists; if each candidate has a
        // bonus, the full list stands.
        if (type >= 1 && type <= 3)
        {
            std::vector<BoardPoint> plain;
            std::copy_if(candidates.begin(), candidates.end(), std::back_inserter(plain),
                         [this](BoardPoint n) { return GetCell(n)->bonusMask == 0; });
            if (!plain.empty())
            {
                candidates.swap(plain);
            }
        }
        // The list cannot be empty here, so the remainder is defined: a draw of 7 over 3
        // candidates takes index 1.
        chosen = candidates[static_cast<size_t>(Engine::GameRand()) % candidates.size()];
    }
    // From here on IsObjectHeadingTo reports the chosen cell, which keeps other creatures from
    // picking it too.
    object.Destination = GetCell(chosen);
    object.Moving = true;
    object.MoveTimer = object.WalkTime();
    object.Countdown = static_cast<float>(object.Period);
    object.PlayMoveSound();
}

bool QSField::IsObjectHeadingTo(BoardPoint p)
{
    const BoardCell* target = GetCell(p);
    if (target == nullptr)
    {
        return false;
    }
    bool heading = false;
    ForEachCell(
        [&](BoardCell& cell, BoardPoint)
        {
            const TileObject* object = cell.object.get();
            heading =
                heading || (object != nullptr && object->Moving && object->Destination == target);
        });
    return heading;
}

// Objects that are not Timed count in moves here, while Timed ones lose dt in TileObject::Update.
// A Countdown of 3 reaches 0 after three calls, and UpdateObject then starts the walk.
void QSField::CountDownObjects()
{
    ForEachCell(
        [](BoardCell& cell, BoardPoint)
        {
            TileObject* object = cell.object.get();
            if (object != nullptr && object->Walks() && !object->Timed && !object->Moving)
            {
                object->Countdown -= 1.0f;
            }
        });
}
