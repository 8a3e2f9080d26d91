#pragma once

#include "Engine/Effects/FX.h"

#include <cstdint>

// An alchemy element flying onto the field, where it becomes a piece when it lands.
class ReactionFX : public Engine::FX
{
public:
    ReactionFX(int32_t elementId, int32_t value) : ElementId(elementId), Value(value) {}
    // The piece lands on the alchemy field; nothing for element 0 or on another field.
    void OnFinish() override;
    // Grows from half size over the flight.
    float GetCurrentScale() override;
    // Fades in over the first half and out over the last tenth.
    void GetColor(Engine::Color& out) override;

    // 0: only decoration, nothing lands.
    int32_t ElementId = 0;
    // Handed back to the field with the piece.
    int32_t Value = 0;
};
