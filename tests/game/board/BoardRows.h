#pragma once
// Small boards written and read as level row tokens, for tables of board cases.

#include "game/board/DescObstacle.h"
#include "game/board/QSField.h"
#include "game/board/TileObject.h"

#include <sstream>
#include <string>
#include <vector>

namespace BoardTesting
{

// Row r of the board from the r-th string; cells without a token become holes.
inline void SetRows(QSField& board, const std::vector<std::string>& rows)
{
    for (int32_t r = 0; r < QSField::kSize; ++r)
    {
        std::istringstream in(r < static_cast<int32_t>(rows.size()) ? rows[r] : std::string());
        for (int32_t c = 0; c < QSField::kSize; ++c)
        {
            std::string token;
            board.Cells[r][c].Parse(in >> token ? token : std::string("-"));
        }
    }
}

// A cell as a row token: type, then object letter and preset bonus letters.
inline std::string Token(const BoardCell& cell)
{
    std::string token;
    if (cell.type >= 0 && cell.type < BoardCell::kJoker)
    {
        token = std::to_string(cell.type + 1);
    }
    else if (cell.type >= BoardCell::kDrop)
    {
        token = "d" + std::to_string(cell.type - BoardCell::kDrop);
    }
    else
    {
        switch (cell.type)
        {
        case BoardCell::kJoker:
            token = "a";
            break;
        case BoardCell::kEmpty:
            token = "b";
            break;
        case BoardCell::kHole:
            token = "-";
            break;
        case BoardCell::kBlocker:
            token = "+";
            break;
        case BoardCell::kDiamond:
            token = "n";
            break;
        default:
            token = "?";
        }
    }
    if (cell.object != nullptr && cell.object->Desc != nullptr)
    {
        const std::string& name = cell.object->Desc->Name;
        token += name == "plate"     ? "e"
                 : name == "daemon1" ? "f"
                 : name == "daemon2" ? "g"
                 : name == "daemon3" ? "h"
                 : name == "daemon4" ? "i"
                                     : "?";
    }
    const char letters[] = {' ', 'j', 'k', 'l', 'p', 'q'};
    for (int32_t kind = 1; kind <= 5; ++kind)
    {
        if ((cell.bonusMask & (1u << kind)) != 0)
        {
            token += letters[kind];
        }
    }
    return token;
}

// The first `columns` cells of every row.
inline std::vector<std::string> Rows(QSField& board, int32_t columns)
{
    std::vector<std::string> rows;
    for (int32_t r = 0; r < QSField::kSize; ++r)
    {
        std::string row;
        for (int32_t c = 0; c < columns; ++c)
        {
            row += (c > 0 ? " " : "") + Token(board.Cells[r][c]);
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace BoardTesting
