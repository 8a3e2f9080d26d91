#pragma once

#include "Engine/Effects/FX.h"
#include "game/board/CellList.h"
#include "game/values/BonusKind.h"

#include <cstdint>

// A bonus flying to a chip; it becomes the chip's bonus when it lands.
class BonusFX : public Engine::FX
{
public:
    BonusFX(BoardPoint target, BonusKind kind) : Target(target), Kind(kind) {}
    void OnFinish() override;

    BoardPoint Target;
    BonusKind Kind = BonusKind::None;
};
