#pragma once

#include "game/play/Tutorial.h"

#include <string>
#include <vector>

// "addaction": gives the player some of an action when it starts; a touch on the board ends it.
class AddActionTutorial : public Tutorial
{
public:
    // The words of the step, its type word first.
    explicit AddActionTutorial(const std::vector<std::string>& words);

    bool IsAddActionStep() const override;
    // Grants only a count above 0.
    void OnStart() override;

    // The in-level action id.
    int32_t action = -1;
    int32_t count = 0;
};
