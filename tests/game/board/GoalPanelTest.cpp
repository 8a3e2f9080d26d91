#include "game/board/GoalPanel.h"

#include "Engine/Strings/StringTable.h"
#include "game/board/LevelDesc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Slots of 100 pixels side by side: slot k spans 100 k .. 100 k + 100.
GoalPanel Panel(int slots, bool centred)
{
    GoalPanel panel;
    for (int k = 0; k < slots; ++k)
    {
        const float x = 100.0f * static_cast<float>(k);
        panel.AddRects({x, 0.0f, x + 100.0f, 100.0f}, {x, 100.0f, x + 100.0f, 120.0f},
                       {x, 0.0f, x + 50.0f, 50.0f});
    }
    panel.Centred = centred;
    return panel;
}

TEST(GoalPanelTest, OriginCentresOneToThreeGoals)
{
    struct Case
    {
        int slots;
        bool centred;
        size_t goals;
        float x;
    };
    const Case cases[] = {
        {4, true, 1, 150.0f}, // slot 0 moved halfway between slots 1 and 2
        {4, true, 2, 100.0f}, {4, true, 3, 50.0f},  {4, true, 4, 0.0f}, {4, false, 1, 0.0f},
        {3, true, 1, 150.0f}, {3, true, 2, 100.0f}, {3, true, 3, 0.0f}, // the goals fill the slots
        {2, true, 1, 0.0f}, // the rule needs a third slot
        {2, true, 2, 0.0f},   {0, true, 0, 0.0f},
    };
    for (const Case& c : cases)
    {
        const GoalPanel panel = Panel(c.slots, c.centred);
        const Engine::Point origin = panel.GetOrigin(c.goals);
        EXPECT_FLOAT_EQ(origin.x, c.x) << c.slots << " slots, " << c.goals << " goals";
        EXPECT_FLOAT_EQ(origin.y, 0.0f);
    }
}

TEST(GoalPanelTest, LayoutMovesEveryIconByTheOrigin)
{
    const GoalPanel panel = Panel(3, true);
    std::vector<Engine::Rect> icons;
    panel.LayoutRects(2, icons);
    ASSERT_EQ(icons.size(), 3u);
    EXPECT_FLOAT_EQ(icons[0].x0, 100.0f);
    EXPECT_FLOAT_EQ(icons[2].x1, 400.0f);
}

// Beside an unmet goal stands the bare count still to do, a chain task's included: its goal
// picture and the level's header say that the number is the chain's length. A label in the
// string table changes nothing.
TEST(GoalPanelTest, TheCountBesideAGoalIsTheBareNumberStillToDo)
{
    struct Case
    {
        const char* what;
        int32_t mode;
        LevelGoal goal;
        std::u16string text;
    };
    const Case cases[] = {
        {"chain task", LevelMode::Chains, {5, 0, 2, "goal_chain3"}, u"5"},
        {"chain task of the joker", LevelMode::Chains, {12, 0, 100, "goal_chaina"}, u"12"},
        {"score goal of a chain level", LevelMode::Chains, {5000, 200, 150, "goal_score"}, u"4800"},
        {"chip task", LevelMode::Chips, {5, 1, 2, "goal_chip3"}, u"4"},
    };
    Engine::StringTable::Set("goal_chain_length", u"%i long");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TheLevelDesc = LevelDesc();
        TheLevelDesc.Mode = c.mode;
        EXPECT_EQ(GoalPanel::CounterText(c.goal), c.text);
    }
    Engine::StringTable::Clear();
    TheLevelDesc = LevelDesc();
}

} // namespace
