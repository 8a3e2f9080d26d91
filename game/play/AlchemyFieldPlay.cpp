// The alchemy field's play between the touches and the states: picking, dragging and dropping,
// the reactions, the in-level actions, the dimming, the popups, task completion and the win.
// Not built yet: each operation does nothing and answers none, false or 0, so a level feeds its
// first task and waits for the player.

#include "game/play/AlchemyField.h"

AlchemyElement* AlchemyField::FindElementAt(Engine::Point)
{
    return nullptr;
}

void AlchemyField::PickElement(Engine::Point)
{
}

AlchemyElement* AlchemyField::FindOverlap(AlchemyElement*)
{
    return nullptr;
}

void AlchemyField::TrackHoverTarget(float, float)
{
}

void AlchemyField::Drop()
{
}

void AlchemyField::TryReaction()
{
}

void AlchemyField::StartReaction()
{
}

void AlchemyField::FinishReaction()
{
}

bool AlchemyField::HasAnyReaction()
{
    return false;
}

void AlchemyField::ResetPieceAnimations(bool)
{
}

void AlchemyField::AdvanceTutorial(bool)
{
}

void AlchemyField::ApplyBooster()
{
}

void AlchemyField::PerformBooster()
{
}

float AlchemyField::GetDimAlpha()
{
    return 0.0f;
}

void AlchemyField::ShowPopup()
{
}

void AlchemyField::HidePopup()
{
}

float AlchemyField::GetPopupAlpha()
{
    return 0.0f;
}

void AlchemyField::DrawPopups()
{
}

void AlchemyField::DrawPopupPieces()
{
}

void AlchemyField::CompleteTask()
{
}

void AlchemyField::PlayWinSequence()
{
}

void AlchemyField::PlayLevelEndEffect()
{
}
