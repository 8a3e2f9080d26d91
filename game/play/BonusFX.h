#pragma once

#include "Engine/Effects/FX.h"
#include "game/board/CellList.h"

#include <cstdint>

// A bonus flying to a chip; it becomes the chip's bonus when it lands.
class BonusFX : public Engine::FX
{
public:
    BonusFX(BoardPoint target, int32_t kind) : Target(target), Kind(kind) {}
    void OnFinish() override;

    BoardPoint Target;
    int32_t Kind = 0;
};
