#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One goal of the goal panel.
struct LevelGoal
{
    int32_t GoalTarget = 0;
    int32_t GoalCurrent = 0;
    // What is counted: a chip colour, 20 + colour, 100, 101..106, 150, 6 or 300 + drop kind.
    int32_t GoalCode = 0;
    // The icon name, such as "goal_score".
    std::string GoalName;
    // The alchemy element id; 0 otherwise.
    int32_t GoalExtra = 0;
};

// The goal list of the current level, rebuilt every frame.
class LevelGoals
{
public:
    void AddGoal(int32_t target, int32_t current, int32_t code, const std::string& name);
    // The first goal of the code still below its target counts one up.
    bool CountEvent(int32_t code, int32_t& index);
    void Clear() { Items.clear(); }

    std::vector<LevelGoal> Items;
};
