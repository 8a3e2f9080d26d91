#include "game/board/CellFrame.h"

void CellFrame::AddQuads(const BoardCell&, std::vector<Engine::GlyphQuad>&)
{
}
