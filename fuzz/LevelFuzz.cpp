// Feeds arbitrary bytes to the level reader and every token of the rows to the cell parser, with
// the refill list built and the board cells parsed as a level load does.
// Fuzz seeds: content/levels:*.lvl tests/fixtures/levels:*.lvl

#include "Engine/Desc/DescNode.h"
#include "Engine/Platform/MessageBox.h"
#include "game/board/BoardCell.h"
#include "game/board/DescObstacle.h"
#include "game/board/LevelDesc.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

namespace
{

void RegisterObstacles()
{
    const char* blocks[] = {"Name=plate\nType=0\n", "Name=daemon1\nType=1\n",
                            "Name=daemon2\nType=2\n", "Name=daemon3\nType=3\n",
                            "Name=daemon4\nType=4\n"};
    for (const char* block : blocks)
    {
        DescObstacle::Add(Engine::DescNode(block));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = []
    {
        Engine::SetMessageBoxHook([](const std::u16string&, const std::u16string&) {});
        RegisterObstacles();
        return true;
    }();
    (void)ready;

    const std::string text(reinterpret_cast<const char*>(data), size);
    LevelDesc& level = TheLevelDesc;
    level.LoadText("level.lvl", text, size % 2 == 1);
    level.PostLoad();
    BoardCell cell;
    for (const std::string& row : level.FieldRows)
    {
        std::istringstream tokens(row);
        for (std::string token; tokens >> token;)
        {
            cell.Parse(token);
            cell.GetBonusKind();
        }
    }
    level.BuildGoals();
    level.GetProgress();
    level.IsGoalReached();
    level.CountChipCut(static_cast<int32_t>(size % 20));
    level.CountChainCut(static_cast<int32_t>(size % 7), static_cast<int32_t>(size % 3));
    return 0;
}
