/*
 * Owns the one current play field and runs the presentation timers that fields share. A new field
 * comes in through AdoptTheField and is held by a local static, while TheField is a plain view of
 * it. Update takes the frame's time off the timers, and the end of the goal timer reloads the icon
 * timer. ShowTutorialText loads DimTimer, from which DimAlphaFor works out the dimming.
 */
#include "game/board/BaseField.h"

#include "Engine/Platform/FrameTime.h"
#include "game/scenes/GameAnimations.h"
#include "game/values/CellSize.h"

#include <algorithm>

BaseField* TheField = nullptr;

namespace
{

// Built on the first call, so it is ready even when another static initialiser asks for the field.
std::unique_ptr<BaseField>& OwnedField()
{
    static std::unique_ptr<BaseField> field;
    return field;
}

const char* const kGoalSkeleton = "character_fire";
const char* const kGoalFirst = "levelgoal1";
const char* const kGoalSecond = "levelgoal2";
constexpr float kDimAlpha = 0.6f;

} // namespace

void DeleteTheField()
{
    OwnedField().reset();
    TheField = nullptr;
}

void AdoptTheField(std::unique_ptr<BaseField> field)
{
    DeleteTheField();
    OwnedField() = std::move(field);
    TheField = OwnedField().get();
}

void BaseField::Update()
{
    // Read before the countdown, so only the frame in which GoalTimer reaches 0 reloads the icon
    // timer, not every later frame.
    const bool goalWasRunning = GoalTimer > 0.0f;
    DimTimer = std::max(0.0f, DimTimer - Engine::FrameDeltaMs);
    GoalIconTimer = std::max(0.0f, GoalIconTimer - Engine::FrameDeltaMs);
    GoalTimer = std::max(0.0f, GoalTimer - Engine::FrameDeltaMs);
    if (goalWasRunning && GoalTimer <= 0.0f)
    {
        GoalIconTimer = TimerPeriod;
    }
}

void BaseField::SetCenter(Engine::Point centre)
{
    const float half = 3.5f * CellSize;
    FieldRect = Engine::Rect{centre.x - half, centre.y - half, centre.x + half, centre.y + half};
}

void BaseField::ShowLevelGoal(float& totalMs)
{
    GameAnimations::Play(0.0f, kGoalSkeleton, kGoalFirst, false, &GoalTimer);
    totalMs = GoalTimer;
    if (GameAnimations::Queue(kGoalSkeleton, kGoalFirst, kGoalSecond))
    {
        totalMs += GameAnimations::Length(kGoalSkeleton, kGoalSecond);
    }
    GoalIconTimer = TimerPeriod;
}

void BaseField::HideLevelGoal()
{
    GameAnimations::Stop(kGoalSkeleton, kGoalFirst);
}

void BaseField::ShowTutorialText()
{
    if (!Listener().TutorialStepActive())
    {
        return;
    }
    Listener().ShowTutorialText(GetTutorialKey());
    if (Listener().TutorialStepIndex() == Listener().TutorialFirstShownStep() ||
        !Listener().TutorialFadesField())
    {
        DimTimer = TimerPeriod;
    }
}

// With a period of 200 and 50 ms left the fraction is 0.25: an active step has faded in to 0.6 *
// 0.75 = 0.45, and without one 0.6 * 0.25 = 0.15 is left. A period of 0 counts as a finished fade.
float BaseField::DimAlphaFor(bool excludedState) const
{
    // Without the level's field fading a step's dimming only fades out.
    const bool stepActive = Listener().TutorialStepActive() && Listener().TutorialFadesField();
    const float fraction = TimerPeriod > 0.0f ? DimTimer / TimerPeriod : 0.0f;
    if (stepActive && !excludedState)
    {
        return kDimAlpha * (1.0f - fraction);
    }
    if (DimTimer <= 0.0f)
    {
        return 0.0f;
    }
    return stepActive ? kDimAlpha * (1.0f - fraction) : kDimAlpha * fraction;
}
