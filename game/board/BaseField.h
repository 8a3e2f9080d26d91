#pragma once

#include "Engine/Core/Geometry.h"
#include "game/board/SilentBoardListener.h"

#include <memory>
#include <string>
#include <utility>

// The abstract play field of a level: the game scene and the level record reach the current
// field only through these operations, so a level plays the same on the chain board, the
// automatic-play board or the alchemy field. The base answers false, 0, -1 and empty texts and
// ignores touches.
class BaseField
{
public:
    virtual ~BaseField() = default;
    virtual void LoadLevel() {}
    virtual void StartLevel() {}
    // The presentation timers; derived updates run it first.
    virtual void Update();
    virtual void Draw() {}
    virtual void OnTouchDown(float, float) {}
    virtual void OnTouchUp(float, float) {}
    virtual void OnTouchMove(float, float) {}
    virtual void CancelTouch() {}
    virtual bool CanPause() { return false; }
    virtual bool IsIntroState() { return false; }
    virtual bool IsWinState() { return false; }
    virtual bool IsGoalState() { return false; }
    virtual bool IsLoseState() { return false; }
    virtual bool AreTasksShown() { return false; }
    virtual void OnResume() {}
    virtual void CancelInput() {}
    virtual bool CanOpenMenu() { return false; }
    virtual float GetStateProgress() { return 0.0f; }
    // Milliseconds left of the current state.
    virtual float GetStateTimer() { return 0.0f; }
    virtual bool CanApplyBooster() { return false; }
    virtual void ApplyBooster() {}
    virtual void SkipState() {}
    virtual void SetBooster(int) {}
    virtual int GetBooster() { return -1; }
    // A square of 7 cells around the centre.
    virtual void SetCenter(Engine::Point centre);
    virtual float GetChipScale() { return 0.0f; }
    virtual std::string GetTutorialKey() { return {}; }
    virtual std::u16string GetTutorialText() { return {}; }
    virtual float GetDimAlpha() { return 0.0f; }
    // Called by the chain board at the end of its touch-down handling.
    virtual void ReservedHook() {}
    virtual void StopSpeedUp() {}
    // The level's goal is met and the field runs on into its win by itself: a level left from
    // here, before the won state, would be booked as not won, so no pause opens.
    virtual bool RunsIntoWin() { return false; }

    // Plays the level-goal character; `totalMs` is the length of both of its animations.
    void ShowLevelGoal(float& totalMs);
    void HideLevelGoal();
    // Passes the field's tutorial key to the tutorial overlay while a step is active.
    void ShowTutorialText();

    // What the field reports and asks of play; silent until its maker plugs one in.
    BoardListener& Listener() const { return *listener; }
    void SetListener(BoardListener& to) { listener = &to; }

    Engine::Rect FieldRect;
    // Ms left of the dimming fade.
    float DimTimer = 0.0f;
    // Ms left of the level-goal character's first animation.
    float GoalTimer = 0.0f;
    // Ms left of the goal-icon flight; reloaded when GoalTimer runs out.
    float GoalIconTimer = 0.0f;
    float TimerPeriod = 200.0f;
    bool FastForward = false;
    float FastForwardFactor = 5.0f;

protected:
    // The dimming rule both fields share; an excluded state lets the dimming fade out.
    float DimAlphaFor(bool excludedState) const;

private:
    BoardListener* listener = &SilentBoardListener::Instance();
};

// The one current field, a view of the field that ReplaceTheField owns; the level loader
// replaces it before a level starts.
extern BaseField* TheField;

// Deletes the owned field (TheField still points at it while it goes), then clears TheField.
void DeleteTheField();
// Takes ownership of the field and points TheField at it; an owned field before it is deleted.
void AdoptTheField(std::unique_ptr<BaseField> field);
// The old field goes before the new one is built; the new one reports to the listener.
template <typename Field> Field& ReplaceTheField(BoardListener& listener)
{
    DeleteTheField();
    auto field = std::make_unique<Field>();
    field->SetListener(listener);
    Field& view = *field;
    AdoptTheField(std::move(field));
    return view;
}
