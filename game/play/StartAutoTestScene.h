#pragma once

#include "game/scenes/BaseScene.h"

// Between the automatic test runs: writes the results of a finished test, prepares the level of
// the next run with its boosters and starts its loading; asks the program to quit after the last.
class StartAutoTestScene : public BaseScene
{
public:
    StartAutoTestScene();

    void Enter() override;
    void Update() override;

    // Writes the results of every finished test from the current one on and moves past them;
    // false when the program is to quit.
    static bool SkipFinishedTests();
    // The level of the current test and its start boosters.
    static void PrepareCurrentTest();
};

StartAutoTestScene& TheStartAutoTestScene();
