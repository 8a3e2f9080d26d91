#pragma once

#include "game/play/Tutorial.h"

#include <string>
#include <vector>

// "tilechain": the player must draw exactly the chain through its cells; the bonuses the chain
// earns go to its bonus cells when it names any.
class TileChainTutorial : public Tutorial
{
public:
    // The words of the step, its type word first.
    explicit TileChainTutorial(const std::vector<std::string>& words);

    bool BlocksField() const override;
    bool IsCellLocked(BoardPoint cell) const override;
    int32_t GetChainLength() const override;
    void GetBonusCells(std::vector<BoardPoint>& out) const override;

    std::vector<BoardPoint> chainCells;
    std::vector<BoardPoint> bonusCells;
};
