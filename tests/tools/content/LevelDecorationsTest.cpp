// The shipped levels' decorations lie beside the board, never on a cell a chip can stand on: the
// board draws them under its cells and chips, so one reaching into the board would lie under
// the chips of those cells and look pasted over them.

#include "ContentBuilder.h"
#include "Engine/Desc/DescBlocks.h"
#include "Engine/Desc/DescNode.h"
#include "game/board/Decal.h"
#include "game/board/LevelDesc.h"
#include "game/board/QSField.h"
#include "game/values/CellSize.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace Content
{
namespace
{

namespace fs = std::filesystem;

bool Overlap(const Engine::Rect& a, const Engine::Rect& b)
{
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

TEST(LevelDecorationsTest, EveryDecorationLiesOffTheBoardsPlayableCells)
{
    const float savedCellSize = CellSize;
    CellSize = 100.0f;
    const Engine::Point centre{0.0f, 0.0f};
    int decorations = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(QS_CONTENT_DIR) / "levels"))
    {
        if (entry.path().extension() != ".lvl_d")
        {
            continue;
        }
        const fs::path levelFile = fs::path(entry.path()).replace_extension(".lvl");
        std::string level;
        std::string decals;
        ASSERT_TRUE(ReadFileBytes(levelFile, level)) << levelFile;
        ASSERT_TRUE(ReadFileBytes(entry.path(), decals)) << entry.path();
        for (const bool expert : {false, true})
        {
            TheLevelDesc = LevelDesc();
            TheLevelDesc.LoadText(levelFile.filename().string(), level, expert);
            QSField board;
            board.LoadLevel();
            board.SetCenter(centre);
            ForEachBlock(
                Engine::DescNode(decals), "<Decal>",
                [&](const Engine::DescNode& block)
                {
                    Decal decal;
                    decal.Read(block);
                    decal.PlaceAround(centre);
                    ++decorations;
                    for (int32_t r = 0; r < QSField::kSize; ++r)
                    {
                        for (int32_t c = 0; c < QSField::kSize; ++c)
                        {
                            const BoardCell& cell = board.Cells[r][c];
                            EXPECT_FALSE(!cell.IsHole() && Overlap(decal.ScreenRect, cell.rect))
                                << entry.path().filename() << ": " << decal.Name
                                << " reaches into cell " << r << "," << c;
                        }
                    }
                });
        }
    }
    EXPECT_GT(decorations, 0);
    TheLevelDesc = LevelDesc();
    CellSize = savedCellSize;
}

} // namespace
} // namespace Content
