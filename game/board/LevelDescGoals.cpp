// The goal list of TheLevelDesc, rebuilt every frame for the goal panel: the score goal and the
// goals of the level's mode with their names.
#include "game/board/LevelDesc.h"

#include "game/board/QSField.h"
#include "game/scenes/GameTextures.h"

#include <algorithm>
#include <array>

namespace
{

// Tile and alchemy goals are added with this code as well, so the code alone does not identify a
// score goal.
constexpr int32_t kScoreGoalCode = 150;
constexpr int32_t kObjectGoalCode = 6;
// The drop kind is added to this base, so kind 2 has the goal code 302.
constexpr int32_t kDropGoalCode = 300;
// The icon names, a number or a chip kind's letter after each.
constexpr const char* kScoreGoal = "goal_score";
constexpr const char* kTileGoal = "goal_tile";
constexpr const char* kChipGoal = "goal_chip";
constexpr const char* kChainGoal = "goal_chain";
constexpr const char* kDropGoal = "goal_drop";
constexpr const char* kObstacleGoal = "goal_obstacle";

} // namespace

// Goes through two tables: the permutation turns the colour into a slot, and the slot picks the
// Subset entry. With the permutation {2, 0, 1}, colour 0 is shown as Subset[2].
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
    // The permutation can hold slots beyond this level's colours, hence the second range check. It
    // relies on ColourCount() not exceeding the size of Subset.
    return shown >= 0 && shown < ColourCount() ? Subset[static_cast<size_t>(shown)] : std::string();
}

// A slot that is given but out of range ends in "0" and does not try the joker or mixed letters;
// those need an absent slot. The prefix is compared as a string because comparing the two pointers
// would only compare addresses.
std::string LevelDesc::ColourGoalName(const char* prefix, int32_t code,
                                      std::optional<int32_t> shown) const
{
    std::string suffix = "0";
    if (shown.has_value())
    {
        if (*shown >= 0 && *shown < ColourCount() && !Subset[static_cast<size_t>(*shown)].empty())
        {
            // Only the first letter counts, so a kind named "red" gives "goal_chipr"; kinds
            // sharing a first letter share a picture.
            suffix = Subset[static_cast<size_t>(*shown)].substr(0, 1);
        }
    }
    else if (std::string(prefix) == kChainGoal && code == 100)
    {
        suffix = "a";
    }
    else if (std::string(prefix) == kChainGoal && code == 250)
    {
        suffix = "m";
    }
    return prefix + suffix;
}

void LevelDesc::AddColourGoal(const char* prefix, int32_t code, int32_t target, int32_t current)
{
    // The letter of the chip kind shown for the colour, through the colour permutation.
    std::optional<int32_t> shown;
    const std::vector<int32_t>& permutation = GameTextures::ColorPermutation();
    // A code past the end of the permutation leaves the slot unset, which is how codes 100 and 250
    // can reach their own letters.
    if (code >= 0 && code < static_cast<int32_t>(permutation.size()))
    {
        shown = permutation[static_cast<size_t>(code)];
    }
    Goals.AddGoal(target, current, code, ColourGoalName(prefix, code, shown));
}

// Works from the task lists and start counts instead of the board, so goals not shown at present
// are included. Its naming has to change together with BuildGoals, or a goal could ask for a
// picture that is not listed. Alchemy adds no mode picture, as its goals have empty names.
std::vector<std::string> LevelDesc::GoalPictureNames() const
{
    std::vector<std::string> names;
    const auto add = [&names](const std::string& name)
    {
        // Tasks can share an icon, so a name is added only once, in the order first met.
        if (std::find(names.begin(), names.end(), name) == names.end())
        {
            names.push_back(name);
        }
    };
    if ((Mode == LevelMode::Score || ScoreRequired) && ScoreEnabled)
    {
        add(kScoreGoal);
    }
    // The slots a colour may be shown in: the start of a level shuffles the first ColourCount
    // entries of the permutation among themselves and keeps the one after them.
    const auto colourGoals = [&](const char* prefix, int32_t code)
    {
        const int32_t count = ColourCount();
        if (code >= 0 && code < count)
        {
            for (int32_t slot = 0; slot < count; ++slot)
            {
                // With four colours, code 1 gives four names when colours are shuffled and only
                // that of slot 1 when they are not.
                if (ShuffleColors || slot == code)
                {
                    add(ColourGoalName(prefix, code, slot));
                }
            }
        }
        else
        {
            // With four colours, code 4 is passed as its own slot, which lies past the last colour
            // and ends in "0". A code such as 100 has no slot, so a chain goal gets the joker's
            // letter.
            add(ColourGoalName(prefix, code,
                               code == count ? std::optional<int32_t>(code) : std::nullopt));
        }
    };
    std::vector<int32_t> totals;
    std::vector<int32_t> collected;
    std::vector<int32_t> kinds;
    switch (Mode)
    {
    case LevelMode::Tiles:
        for (int32_t layers = StartTileCounts[2] > 0   ? 2
                              : StartTileCounts[1] > 0 ? 1
                                                       : 0;
             layers >= 1; --layers)
        {
            // Two-layer tiles at the start bring in the pictures for both 2 and 1.
            add(kTileGoal + std::to_string(layers));
        }
        break;
    case LevelMode::Chips:
        for (size_t t = 0; t < ChipsToCut.size(); ++t)
        {
            const int32_t code = At(ColorsToCut, static_cast<int32_t>(t));
            // Codes above 5 name their picture by number, so 7 gives "goal_chip7"; lower ones are
            // colours and go through the slots.
            if (code > 5)
            {
                add(kChipGoal + std::to_string(code));
            }
            else
            {
                colourGoals(kChipGoal, code);
            }
        }
        break;
    case LevelMode::Drops:
        GetDropTotals(totals, collected, kinds);
        for (const int32_t kind : kinds)
        {
            add(kDropGoal + std::to_string(kind));
        }
        break;
    case LevelMode::Chains:
        for (size_t t = 0; t < ChainsToCut.size(); ++t)
        {
            colourGoals(kChainGoal, At(ColorsToCut, static_cast<int32_t>(t)));
        }
        break;
    case LevelMode::Objects:
        for (int32_t t = 0; t < 5; ++t)
        {
            if (StartObstacleCounts[t] > 0)
            {
                // The counts are indexed from 0 but the pictures from 1: entry 0 is
                // "goal_obstacle1".
                add(kObstacleGoal + std::to_string(t + 1));
            }
        }
        break;
    default:
        break;
    }
    return names;
}

void LevelDesc::BuildGoals()
{
    // The window has to move before the list is made, because its start is stored below and the
    // shown tasks are fetched afterwards.
    UpdateTaskWindow();
    Goals.Clear();
    // Kept with the list, so a goal position can still be matched to its task after the window has
    // moved on.
    GoalsWindowStart = WindowStart(static_cast<int32_t>(ChainsToCut.size()));
    if ((Mode == LevelMode::Score || ScoreRequired) && ScoreEnabled)
    {
        Goals.AddGoal(TargetScore(), Score, kScoreGoalCode, kScoreGoal);
    }
    QSField* board = ChainBoard();
    std::vector<int32_t> a;
    std::vector<int32_t> b;
    std::vector<int32_t> codes;
    switch (Mode)
    {
    case LevelMode::Tiles:
    {
        // Without a board the remaining counts are zero, so the goals are added with the current
        // value equal to the target.
        const std::array<int32_t, 3> tiles =
            board != nullptr ? board->CountTileLayers() : std::array<int32_t, 3>{};
        const int32_t top = StartTileCounts[2] > 0 ? 2 : StartTileCounts[1] > 0 ? 1 : 0;
        for (int32_t i = top; i >= 1; --i)
        {
            // With start counts of 4 double and 10 single, remaining counts of 3 and 0 leave out
            // the goal for 1. With 4 and 0 it is still listed, as 10 of 10.
            if (i == 1 && StartTileCounts[2] - tiles[2] > 0 && tiles[1] == 0)
            {
                continue;
            }
            // Progress is what has gone since the start: 10 at the start and 3 remaining give 7.
            Goals.AddGoal(StartTileCounts[i], StartTileCounts[i] - tiles[i], kScoreGoalCode,
                          kTileGoal + std::to_string(i));
        }
        break;
    }
    case LevelMode::Chips:
        // Fills three lists in step, so one index reads the target, progress and code of the same
        // task.
        GetShownChipTasks(a, b, codes);
        for (size_t t = 0; t < codes.size(); ++t)
        {
            if (codes[t] > 5)
            {
                Goals.AddGoal(a[t], b[t], codes[t], kChipGoal + std::to_string(codes[t]));
            }
            else
            {
                AddColourGoal(kChipGoal, codes[t], a[t], b[t]);
            }
        }
        break;
    case LevelMode::Drops:
        GetDropTotals(a, b, codes);
        for (size_t k = 0; k < codes.size(); ++k)
        {
            Goals.AddGoal(a[k], b[k], kDropGoalCode + codes[k],
                          kDropGoal + std::to_string(codes[k]));
        }
        break;
    case LevelMode::Chains:
        GetShownChainTasks(a, codes);
        for (size_t t = 0; t < codes.size(); ++t)
        {
            // Chain tasks come with a length and a code but no progress, so the current value is
            // 0.
            AddColourGoal(kChainGoal, codes[t], a[t], 0);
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
                // The obstacle types share one goal code and differ only in the icon name and the
                // counts.
                Goals.AddGoal(StartObstacleCounts[t], StartObstacleCounts[t] - objects[t],
                              kObjectGoalCode, kObstacleGoal + std::to_string(t + 1));
            }
        }
        break;
    }
    case LevelMode::Alchemy:
    {
        std::vector<int32_t> finals;
        int32_t completed = 0;
        Listener().AlchemyTaskGoals(finals, completed);
        for (size_t k = 0; k < finals.size(); ++k)
        {
            // The completed goals are taken to be the first in the list: three finals with one
            // completed give 1, 0, 0, each against a target of 1.
            Goals.AddGoal(1, static_cast<int32_t>(k) < completed ? 1 : 0, kScoreGoalCode, "");
            // Relies on AddGoal having appended exactly one item, so it must directly follow that
            // call.
            Goals.Items.back().GoalExtra = finals[k];
        }
    }
    break;
    default:
        break;
    }
}
