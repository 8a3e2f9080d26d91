/*
 * Runs an object that sits on a board cell: it takes hits until its count is used up, and some
 * types walk from cell to cell. The cell holds the object, while Owner and Destination only point
 * at cells. QSField::MoveCreature starts a walk by setting Destination and Moving; Update then
 * runs MoveTimer down, changes cells past the halfway point and closes the walk at zero. Between
 * walks Countdown measures the wait, in time here for Timed objects and in moves by QSField for
 * the others.
 */
#include "game/board/TileObject.h"

#include "Engine/Core/Saturating.h"
#include "Engine/Sound/SoundHost.h"
#include "game/board/BoardCell.h"
#include "game/board/BoardListener.h"
#include "game/board/DescObstacle.h"
#include "game/board/QSField.h"
#include "game/profile/GameSignal.h"
#include "game/profile/Statistics.h"

namespace
{

constexpr int32_t kStatisticTypes = 5;

void PlayNamed(const std::string& name)
{
    if (name.empty())
    {
        return;
    }
    SoundHost::LoadSound(name);
    SoundHost::PlaySound(name);
}

} // namespace

// WalkTime reads Desc, which the initialiser list has set by the time the body runs.
TileObject::TileObject(const DescObstacle* desc, int32_t hits, BoardCell* owner)
    : Desc(desc), HitsLeft(hits), Owner(owner)
{
    MoveTimer = WalkTime();
}

int32_t TileObject::Type() const
{
    return Desc != nullptr ? Desc->Type : 0;
}

bool TileObject::Walks() const
{
    const int32_t type = Type();
    return type >= 2 && type <= 4;
}

float TileObject::WalkTime() const
{
    // A description without a walk time would divide by zero; its walk ends on the next frame.
    return Desc != nullptr && Desc->MoveTime > 0 ? static_cast<float>(Desc->MoveTime) : 1.0f;
}

// Reports the hit before lowering HitsLeft, so the listener sees the old count. With 2 left, the
// first hit plays HitSound and the second DieSound, and only the second is counted as a kill.
void TileObject::OnHit(BoardListener& listener)
{
    const std::string name = Desc != nullptr ? Desc->Name : std::string();
    listener.StartObstacleHit(Owner != nullptr ? Owner->centre : Engine::Point{}, name, HitsLeft);
    const bool wasAlive = HitsLeft > 0;
    --HitsLeft;
    if (Desc != nullptr)
    {
        PlayNamed(HitsLeft > 0 ? Desc->HitSound : Desc->DieSound);
    }
    // Only the hit that takes the last count kills it; a spent object does not die again.
    if (!wasAlive || HitsLeft > 0)
    {
        return;
    }
    const int32_t type = Type();
    if (type >= 0 && type < kStatisticTypes)
    {
        Engine::SaturatingIncrement(TheStatistics().Obstacles[static_cast<size_t>(type)]);
    }
    ObstacleDestroyedSignal.Fire();
}

void TileObject::Update(float dt)
{
    if (!Walks())
    {
        return;
    }
    if (!Moving)
    {
        if (Timed)
        {
            Countdown -= dt;
        }
        return;
    }
    MoveTimer -= dt;
    // With a walk time of 400 the cell changes once MoveTimer is under 200. The last test makes
    // this happen once: after the step the old cell no longer holds this object.
    if (MoveTimer / WalkTime() < 0.5f && Owner != nullptr && Owner->object.get() == this)
    {
        StepToNextCell();
    }
    // A long frame can pass the half and the end together; the step must then come first, as it
    // needs the old Owner and Destination.
    if (MoveTimer <= 0.0f)
    {
        Owner = Destination;
        Destination = nullptr;
        Moving = false;
        Countdown = static_cast<float>(Period);
        MoveTimer = WalkTime();
    }
}

// Moves the object into its destination cell while Owner still names the old one; Update corrects
// Owner when the walk ends.
void TileObject::StepToNextCell()
{
    if (Owner == nullptr || Destination == nullptr)
    {
        return;
    }
    BoardCell& left = *Owner;
    left.MoveObstacleTo(*Destination);
    // The child is placed only after the walker has left, since both use the same cell.
    if (Desc != nullptr && !Desc->Child.empty())
    {
        left.SetObstacle(Desc->Child, Desc->ChildHP);
    }
    left.RefreshVisual();
    const int32_t type = Type();
    QSField* board = ChainBoard();
    // Without a board the step itself stands; only the new move search and the fall are skipped.
    if (board == nullptr)
    {
        return;
    }
    board->RestartMoveSearch();
    if (type >= 1 && type <= 4)
    {
        board->FallNeeded = true;
    }
}

void TileObject::PlayMoveSound() const
{
    if (Desc != nullptr)
    {
        PlayNamed(Desc->MoveSound);
    }
}
