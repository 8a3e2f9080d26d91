#pragma once

#include <cstdint>
#include <vector>

namespace Engine
{
struct GlyphQuad;
}

class BoardCell;

// The rotating frame around chained and hit cells.
class CellFrame
{
public:
    // Marks 1 (chained), 2 (hit) and 4 (chained automatically) draw the frame.
    static bool HasFrame(int32_t mark) { return mark == 1 || mark == 2 || mark == 4; }
    // Two quads 1.2 times the cell, turning both ways with the board clock.
    static void AddQuads(const BoardCell& cell, std::vector<Engine::GlyphQuad>& quads);
};
