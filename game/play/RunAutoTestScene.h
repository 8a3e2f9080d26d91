#pragma once

#include "game/play/GameScene.h"

#include <string>

// The game scene during an automatic test run: the board plays by itself, the scene shows the
// test's progress and goes back to the start scene when the level is over. A run saves nothing
// of the player's: no stars, scores, lives, tries or progress.
class RunAutoTestScene : public GameScene
{
public:
    RunAutoTestScene();

    void Enter() override;
    void Leave(bool returningToParent) override;
    void Update() override;
    void Draw(const float* tint) override;
    void DrawUnder(const float* tint) override;
    void OnTouchUp(float x, float y) override;

    // "Test i/n Run r/m Moves Left k " with "Force stop" while a stop is asked for.
    static std::string StatusText();

    // Runs do not draw the board.
    bool DrawField = true;
};

RunAutoTestScene& TheRunAutoTestScene();
