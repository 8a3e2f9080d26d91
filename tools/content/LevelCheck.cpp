#include "LevelCheck.h"

#include "Engine/Core/StringUtils.h"
#include "Engine/Desc/DescNode.h"
#include "game/board/BoardCell.h"
#include "game/board/LevelDesc.h"
#include "game/shell/LevelId.h"

#include <numeric>
#include <sstream>
#include <vector>

namespace Content
{

namespace
{

constexpr int32_t kMaxColourShare = 35;

bool Fail(std::string& error, const std::string& why)
{
    error = why;
    return false;
}

bool CheckSubset(const LevelDesc& level, std::string& error)
{
    if (level.Subset.size() < 4 || level.Subset.size() > 6)
    {
        return Fail(error, "Subset must name 4 to 6 chip kinds");
    }
    for (const std::string& name : level.Subset)
    {
        if (name.size() != 1 || name[0] < '1' || name[0] > '6')
        {
            return Fail(error, "Subset names are \"1\" to \"6\", not \"" + name + "\"");
        }
    }
    return true;
}

bool CheckWeights(const LevelDesc& level, std::string& error)
{
    if (level.Random.empty())
    {
        return true;
    }
    if (std::accumulate(level.Random.begin(), level.Random.end(), int64_t{0}) != 100)
    {
        return Fail(error, "Random must add up to 100");
    }
    for (const int32_t weight : level.Random)
    {
        if (weight < 0 || weight > kMaxColourShare)
        {
            return Fail(error, "a Random weight lies outside 0 to 35");
        }
    }
    return true;
}

std::vector<std::string> Tokens(const std::string& row)
{
    std::vector<std::string> tokens;
    std::istringstream in(row);
    for (std::string token; in >> token;)
    {
        tokens.push_back(token);
    }
    return tokens;
}

// Every token must give a cell the level means: only '-' gives a hole. An object token may
// leave a hole here, because the obstacle descriptions are not loaded by the builder.
bool CheckField(const LevelDesc& level, std::string& error)
{
    if (level.FieldRows.empty() || level.FieldRows.size() > 7)
    {
        return Fail(error, "Field must have 1 to 7 rows");
    }
    BoardCell cell;
    for (const std::string& row : level.FieldRows)
    {
        const std::vector<std::string> tokens = Tokens(row);
        if (tokens.size() > 7)
        {
            return Fail(error, "a Field row has more than 7 cells: " + row);
        }
        for (const std::string& token : tokens)
        {
            cell.Parse(token);
            if (cell.type == BoardCell::kHole && token.find_first_of("-efghi") == std::string::npos)
            {
                return Fail(error, "unknown cell token \"" + token + "\"");
            }
        }
    }
    return true;
}

bool CheckLevel(const LevelDesc& level, std::string& error)
{
    if (level.Mode < 0 || level.Mode > 5)
    {
        return Fail(error, "Mode must be 0 to 5");
    }
    if ((level.Mode == 2 || level.Mode == 4) && level.TasksToShow < 1)
    {
        return Fail(error, "TasksToShow must be at least 1 in modes 2 and 4");
    }
    return CheckSubset(level, error) && CheckWeights(level, error) && CheckField(level, error);
}

// The game reads only "Background" and "<Tutorial>" of an alchemy level; its tasks are in
// "alchemylevels.desc", which the data check holds it to.
bool CheckAlchemyLevel(const std::string& source, std::string& error)
{
    const Engine::DescNode document(source);
    for (const auto& [tag, text] : document.Blocks)
    {
        if (tag != "<Tutorial>")
        {
            return Fail(error, "an alchemy level holds only Background and <Tutorial>, not " + tag);
        }
    }
    for (const auto& [key, value] : document.Pairs)
    {
        if (key != "Background")
        {
            return Fail(error, "an alchemy level holds only Background and <Tutorial>, not " + key);
        }
    }
    return true;
}

} // namespace

bool CheckLevelSource(std::string_view fileName, const std::string& source, std::string& error)
{
    if (Engine::GetFileExtension(fileName) != "lvl")
    {
        return true;
    }
    if (LevelId::FromName(std::string(fileName)).kind == 1)
    {
        return CheckAlchemyLevel(source, error);
    }
    // The reader keeps some keys from the level before, so each check starts afresh.
    for (const bool expert : {false, true})
    {
        TheLevelDesc = LevelDesc();
        TheLevelDesc.LoadText(std::string(fileName), source, expert);
        if (!CheckLevel(TheLevelDesc, error))
        {
            if (expert)
            {
                error = "expert variant: " + error;
            }
            return false;
        }
    }
    return true;
}

} // namespace Content
