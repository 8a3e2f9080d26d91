/*
 * Keeps goals in the order they were added and credits each event to the first unfinished goal of
 * its code, so goals sharing a code fill in turn.
 */
#include "game/board/LevelGoals.h"

void LevelGoals::AddGoal(int32_t target, int32_t current, int32_t code, const std::string& name)
{
    Items.push_back(LevelGoal{target, current, code, name, 0});
}

// When no goal takes the event, index keeps its old value.
bool LevelGoals::CountEvent(int32_t code, int32_t& index)
{
    for (size_t i = 0; i < Items.size(); ++i)
    {
        LevelGoal& goal = Items[i];
        if (goal.GoalCode == code && goal.GoalCurrent < goal.GoalTarget)
        {
            ++goal.GoalCurrent;
            index = static_cast<int32_t>(i);
            return true;
        }
    }
    return false;
}
