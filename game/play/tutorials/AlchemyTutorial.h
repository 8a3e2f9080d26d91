#pragma once

#include "game/play/Tutorial.h"

#include <string>
#include <vector>

// "alchemy": the alchemy field takes only this element, and places its piece at the spot.
class AlchemyTutorial : public Tutorial
{
public:
    // The words of the step: its type word, the element's name and the spot number from 1.
    explicit AlchemyTutorial(const std::vector<std::string>& words);

    bool BlocksField() const override;
    int32_t GetElement() const override;
    int32_t GetElementIndex() const override;
    bool IsAlchemyStep() const override;

    // The alchemy element id; 0 when the name is missing or unknown.
    int32_t element = 0;
    // The field spot, from 0.
    int32_t index = -1;
};
