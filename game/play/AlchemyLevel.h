#pragma once
// One alchemy level of "alchemylevels.desc": its name, its number and its tasks, each with the
// elements it starts with, the base elements fed for each of them and the element that ends it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct AlchemyTask
{
    void Clear();

    // Element ids, in file order.
    std::vector<int32_t> StartElements;
    // One list per start element: the counts of base elements 1 to 4 fed for it.
    std::vector<std::vector<int32_t>> BaseElements;
    int32_t FinalElement = 0;
};

class AlchemyLevel
{
public:
    // Appends the lists to the task's; an index past the last task does nothing.
    void SetBaseElements(size_t task, const std::vector<std::vector<int32_t>>& lists);
    // Four counts: list `start` of task `task`, 0 for what it lacks or when either is out of range.
    void GetBaseElements(int32_t task, int32_t start, std::vector<int32_t>& out) const;
    // Four counts, each summed over every list of every task.
    void GetTotalBaseElements(std::vector<int32_t>& out) const;

    // The level's file name, "alchemy" + three digits + ".lvl".
    std::string Name;
    // Compared with a reaction's unlock level.
    int32_t Number = 0;
    std::vector<AlchemyTask> Tasks;
};
