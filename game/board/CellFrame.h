#pragma once

#include "game/board/BoardCell.h"

#include <cstdint>
#include <vector>

namespace Engine
{
struct GlyphQuad;
}

// The rotating frame around chained and hit cells.
class CellFrame
{
public:
    // The marks of a cell the move removes draw the frame: chained, hit, chained automatically.
    static bool HasFrame(int32_t mark)
    {
        return mark == CellMark::Chained || mark == CellMark::Hit || mark == CellMark::AutoChained;
    }
    // Two quads 1.2 times the cell, turning both ways with the board clock.
    static void AddQuads(const BoardCell& cell, std::vector<Engine::GlyphQuad>& quads);
};
