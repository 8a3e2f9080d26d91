#pragma once

#include "game/board/GoalPanel.h"
#include "game/scenes/DialogScene.h"

#include <cstdint>
#include <string>

class ButtonWithNonUniformText;

// The offer of extra moves (extra seconds on a timed level) for diamonds, opened over the game
// scene while the chain board is the current field: during play (the in-game flag) or once the
// level is lost. It shows what the level still asks for, the price and, after a loss, a small
// turning wheel that leads to the wheel of fortune. The first offer after a loss runs the
// level-fail tutorial over it. Its opener sets the parent and the in-game flag.
class ContinueGameScene : public DialogScene
{
public:
    static constexpr float kTutorialDelayMs = 1500.0f;

    ContinueGameScene();

    void Enter() override;
    void Leave(bool returningToParent) override;
    void Update() override;
    void Draw(const float* tint) override;
    // The resource bar first (not while the tutorial runs), then close, continue and the wheel;
    // a release outside the frame does nothing here.
    void OnTouchUp(float x, float y) override;
    // Escape acts as the close button: in game back to the level as it was; after a loss the
    // level is lost (end reason out of moves, the board's losing animation). While the close
    // button is hidden for the tutorial, nothing.
    bool OnBack() override;

    // The affordability test, then the moves or seconds added, the board back to input, the price
    // taken, the three events and "settings.txt" written. False when the shop opened instead.
    bool Pay(bool inGame, bool tutorialRunning);
    void GetPriceTexts(std::u16string& buttonText, std::u16string& priceText) const;
    int32_t Price() const;
    // The header's text key: more moves or time asked for in game, out of them after a loss.
    const char* HeaderKey() const;
    // Lays out the four goal slots from "rect_goal_mount" + i, each with the counter and the
    // tick placed about it as they lie about the first.
    void DrawGoals();
    void DrawTutorialText();
    // The centre of "rect_tutorial": through the layout animation's slot while there is one,
    // else the control. A tutorial's diamonds fly from there.
    Engine::Point GetTutorialPoint() const;
    // A level counts as a moves level while it gives moves, else as a timed one.
    static bool IsMovesLevel();

    bool InGame = false;
    bool TutorialPending = false;
    // Milliseconds until the level-fail tutorial starts; negative: none.
    float CountdownMs = -1.0f;
    ButtonWithNonUniformText* ContinueButton = nullptr;
    Button* WheelButton = nullptr;
    GoalPanel Goals;

protected:
    void LayOutButtons(bool create) override;
    void ForgetButtons() override;

private:
    void ComputeTutorialPending();
    void StartLevelFailTutorial();
    // The level is lost: the reason recorded, the board's losing animation, back to the level.
    void Decline();
};

ContinueGameScene& TheContinueGameScene();
