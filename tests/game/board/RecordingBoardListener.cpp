/*
 * Turns board reports into plain text lines that a test can compare. An override converts its
 * arguments to strings with the helpers below and hands them to Add, which joins them with spaces
 * and appends the line to calls. Named picks lines back out by their first word, so the lines of
 * different reports share one list and keep their order.
 */
#include "game/board/RecordingBoardListener.h"

#include "Engine/Core/StringUtils.h"

namespace BoardTesting
{

namespace
{

// Cuts the fraction off towards zero, so 95.5 becomes "95" and -0.5 becomes "0". Expected lines
// then need no float formatting, but two values within the same whole number look alike.
std::string Number(float value)
{
    return std::to_string(static_cast<int32_t>(value));
}

// Has no space after the comma, so a point stays a single word of the line.
std::string At(Engine::Point point)
{
    return Number(point.x) + "," + Number(point.y);
}

// Writes the corners as "x0,y0-x1,y1"; a cell from 10,20 to 105,115 reads "10,20-105,115".
std::string Square(Engine::Rect rect)
{
    return Number(rect.x0) + "," + Number(rect.y0) + "-" + Number(rect.x1) + "," + Number(rect.y1);
}

} // namespace

std::vector<std::string> RecordingBoardListener::Named(const std::string& name) const
{
    std::vector<std::string> found;
    for (const std::string& call : calls)
    {
        // Position 0 and the added space make the whole first word count: "StartChip" finds
        // neither "StartChipFly" nor "StartChipBreak". The first comparison is for a line without
        // arguments, which has no space.
        if (call == name || call.rfind(name + " ", 0) == 0)
        {
            found.push_back(call);
        }
    }
    return found;
}

void RecordingBoardListener::Add(const std::string& name, const std::vector<std::string>& arguments)
{
    std::string line = name;
    for (const std::string& argument : arguments)
    {
        // An empty argument still adds its space, and an argument's own spaces are not marked, so
        // a text with spaces can't be split back reliably.
        line += " " + argument;
    }
    calls.push_back(line);
}

void RecordingBoardListener::ChainMatched(int32_t length, int32_t marked, int32_t bonuses)
{
    Add("ChainMatched", {std::to_string(length), std::to_string(marked), std::to_string(bonuses)});
}

void RecordingBoardListener::TurnScored(int32_t points)
{
    Add("TurnScored", {std::to_string(points)});
}

void RecordingBoardListener::ChipsDestroyed(int32_t chips)
{
    Add("ChipsDestroyed", {std::to_string(chips)});
}

void RecordingBoardListener::TilesDestroyed(int32_t tiles)
{
    Add("TilesDestroyed", {std::to_string(tiles)});
}

void RecordingBoardListener::BonusesCreated(int32_t kinds)
{
    Add("BonusesCreated", {std::to_string(kinds)});
}

void RecordingBoardListener::RecordChain(int32_t length, const std::array<int32_t, 7>& bonuses)
{
    std::string kinds;
    for (int32_t count : bonuses)
    {
        // The seven counts run together without a separator: {0, 1, 0, 0, 2, 0, 0} gives
        // "0100200". Positions can be read off only while each count is a single digit.
        kinds += std::to_string(count);
    }
    Add("RecordChain", {std::to_string(length), kinds});
}

void RecordingBoardListener::RecordLevelScore(int32_t score)
{
    Add("RecordLevelScore", {std::to_string(score)});
}

void RecordingBoardListener::LevelEnd(bool won)
{
    Add("LevelEnd", {won ? "won" : "lost"});
}

void RecordingBoardListener::RemovalLeft(int32_t movesUsed)
{
    Add("RemovalLeft", {std::to_string(movesUsed)});
}

void RecordingBoardListener::StartFieldText(const std::u16string& text, Engine::Point point,
                                            int32_t colour)
{
    Add("StartFieldText", {Engine::WideToUtf8(text), At(point), std::to_string(colour)});
}

void RecordingBoardListener::StartScoreFly(int32_t points, int32_t countFlag, Engine::Rect cell)
{
    Add("StartScoreFly", {std::to_string(points), std::to_string(countFlag), Square(cell)});
}

void RecordingBoardListener::StartChipFly(int32_t chipType, BonusKind bonusKind, Engine::Rect cell,
                                          int32_t goalItem, bool chain, int32_t goalIndex)
{
    Add("StartChipFly",
        {std::to_string(chipType), std::to_string(BonusNumber(bonusKind)), Square(cell),
         std::to_string(goalItem), chain ? "chain" : "hit", std::to_string(goalIndex)});
}

void RecordingBoardListener::StartTileBreak(Engine::Point point, int32_t tileKind)
{
    Add("StartTileBreak", {At(point), std::to_string(tileKind)});
}

void RecordingBoardListener::StartChipBreak(Engine::Point centre, int32_t type)
{
    Add("StartChipBreak", {At(centre), std::to_string(type)});
}

void RecordingBoardListener::StartObstacleHit(Engine::Point point, const std::string& obstacle,
                                              int32_t hit)
{
    Add("StartObstacleHit", {At(point), obstacle, std::to_string(hit)});
}

void RecordingBoardListener::StartBombBirth(Engine::Point point, float ms)
{
    Add("StartBombBirth", {At(point), Number(ms)});
}

void RecordingBoardListener::StartLine(Engine::Point a, Engine::Point b)
{
    Add("StartLine", {At(a), At(b)});
}

void RecordingBoardListener::StartStarBirth(int32_t stars)
{
    Add("StartStarBirth", {std::to_string(stars)});
}

} // namespace BoardTesting
