// The goal list of TheLevelDesc, rebuilt every frame for the goal panel: the score goal and the
// goals of the level's mode with their names.
#include "game/board/LevelDesc.h"

#include "game/board/QSField.h"
#include "game/play/AlchemyField.h"
#include "game/shell/GameTextures.h"

#include <array>

namespace
{

constexpr int32_t kScoreGoalCode = 150;
constexpr int32_t kObjectGoalCode = 6;
constexpr int32_t kDropGoalCode = 300;

} // namespace

std::string LevelDesc::ChipKindName(int32_t colour) const
{
    if (colour == 100)
    {
        return "a";
    }
    const std::vector<int32_t>& permutation = GameTextures::ColorPermutation();
    if (colour < 0 || colour >= static_cast<int32_t>(permutation.size()))
    {
        return {};
    }
    const int32_t shown = permutation[static_cast<size_t>(colour)];
    return shown >= 0 && shown < ColourCount() ? Subset[static_cast<size_t>(shown)] : std::string();
}

void LevelDesc::AddColourGoal(const char* prefix, int32_t code, int32_t target, int32_t current)
{
    // The letter of the chip kind shown for the colour, through the colour permutation.
    std::string suffix = "0";
    const std::vector<int32_t>& permutation = GameTextures::ColorPermutation();
    if (code >= 0 && code < static_cast<int32_t>(permutation.size()))
    {
        const int32_t shown = permutation[static_cast<size_t>(code)];
        if (shown >= 0 && shown < ColourCount() && !Subset[static_cast<size_t>(shown)].empty())
        {
            suffix = Subset[static_cast<size_t>(shown)].substr(0, 1);
        }
    }
    else if (std::string(prefix) == "goal_chain" && code == 100)
    {
        suffix = "a";
    }
    else if (std::string(prefix) == "goal_chain" && code == 250)
    {
        suffix = "m";
    }
    Goals.AddGoal(target, current, code, prefix + suffix);
}

void LevelDesc::BuildGoals()
{
    UpdateTaskWindow();
    Goals.Clear();
    if ((Mode == LevelMode::Score || ScoreRequired) && ScoreEnabled)
    {
        Goals.AddGoal(TargetScore(), Score, kScoreGoalCode, "goal_score");
    }
    QSField* board = ChainBoard();
    std::vector<int32_t> a;
    std::vector<int32_t> b;
    std::vector<int32_t> codes;
    switch (Mode)
    {
    case LevelMode::Tiles:
    {
        const std::array<int32_t, 3> tiles =
            board != nullptr ? board->CountTileLayers() : std::array<int32_t, 3>{};
        const int32_t top = StartTileCounts[2] > 0 ? 2 : StartTileCounts[1] > 0 ? 1 : 0;
        for (int32_t i = top; i >= 1; --i)
        {
            if (i == 1 && StartTileCounts[2] - tiles[2] > 0 && tiles[1] == 0)
            {
                continue;
            }
            Goals.AddGoal(StartTileCounts[i], StartTileCounts[i] - tiles[i], kScoreGoalCode,
                          "goal_tile" + std::to_string(i));
        }
        break;
    }
    case LevelMode::Chips:
        GetShownChipTasks(a, b, codes);
        for (size_t t = 0; t < codes.size(); ++t)
        {
            if (codes[t] > 5)
            {
                Goals.AddGoal(a[t], b[t], codes[t], "goal_chip" + std::to_string(codes[t]));
            }
            else
            {
                AddColourGoal("goal_chip", codes[t], a[t], b[t]);
            }
        }
        break;
    case LevelMode::Drops:
        GetDropTotals(a, b, codes);
        for (size_t k = 0; k < codes.size(); ++k)
        {
            Goals.AddGoal(a[k], b[k], kDropGoalCode + codes[k],
                          "goal_drop" + std::to_string(codes[k]));
        }
        break;
    case LevelMode::Chains:
        GetShownChainTasks(a, codes);
        for (size_t t = 0; t < codes.size(); ++t)
        {
            AddColourGoal("goal_chain", codes[t], a[t], 0);
        }
        break;
    case LevelMode::Objects:
    {
        const std::array<int32_t, 5> objects =
            board != nullptr ? board->CountObstaclesByType() : std::array<int32_t, 5>{};
        for (int32_t t = 0; t < 5; ++t)
        {
            if (StartObstacleCounts[t] > 0)
            {
                Goals.AddGoal(StartObstacleCounts[t], StartObstacleCounts[t] - objects[t],
                              kObjectGoalCode, "goal_obstacle" + std::to_string(t + 1));
            }
        }
        break;
    }
    case LevelMode::Alchemy:
        if (const AlchemyField* field = GetAlchemyField())
        {
            std::vector<int32_t> finals;
            int32_t completed = 0;
            field->GetTaskGoals(finals, completed);
            for (size_t k = 0; k < finals.size(); ++k)
            {
                Goals.AddGoal(1, static_cast<int32_t>(k) < completed ? 1 : 0, kScoreGoalCode, "");
                Goals.Items.back().GoalExtra = finals[k];
            }
        }
        break;
    default:
        break;
    }
}
