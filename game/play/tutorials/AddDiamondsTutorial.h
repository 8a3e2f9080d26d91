#pragma once

#include "game/play/Tutorial.h"

#include <string>
#include <vector>

// "adddiamonds": diamonds fly to the purse when it starts.
class AddDiamondsTutorial : public Tutorial
{
public:
    // The words of the step, its type word first.
    explicit AddDiamondsTutorial(const std::vector<std::string>& words);

    // The flights start whatever the amount; an amount of 0 flies empty.
    void OnStart() override;

    int32_t amount = 0;
};
