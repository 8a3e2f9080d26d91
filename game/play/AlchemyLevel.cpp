/*
 * Appends lists of counts to a level's tasks and reads them back as four counts, for one list or
 * summed over the whole level. Both readers size and zero the output before they look at any data,
 * so a caller can index all four entries even for a bad task, a bad start or an empty level.
 */
#include "game/play/AlchemyLevel.h"

namespace
{
constexpr size_t kBaseKinds = 4;
} // namespace

void AlchemyTask::Clear()
{
    StartElements.clear();
    BaseElements.clear();
    FinalElement = 0;
}

void AlchemyLevel::SetBaseElements(size_t task, const std::vector<std::vector<int32_t>>& lists)
{
    if (task >= Tasks.size())
    {
        return;
    }
    std::vector<std::vector<int32_t>>& own = Tasks[task].BaseElements;
    own.insert(own.end(), lists.begin(), lists.end());
}

void AlchemyLevel::GetBaseElements(int32_t task, int32_t start, std::vector<int32_t>& out) const
{
    out.assign(kBaseKinds, 0);
    if (task < 0 || static_cast<size_t>(task) >= Tasks.size())
    {
        return;
    }
    const std::vector<std::vector<int32_t>>& lists = Tasks[static_cast<size_t>(task)].BaseElements;
    if (start < 0 || static_cast<size_t>(start) >= lists.size())
    {
        return;
    }
    const std::vector<int32_t>& counts = lists[static_cast<size_t>(start)];
    // Stops at the shorter of the two: a list of {2, 1} reads back as 2, 1, 0, 0, and a fifth
    // count is ignored.
    for (size_t k = 0; k < kBaseKinds && k < counts.size(); ++k)
    {
        out[k] = counts[k];
    }
}

void AlchemyLevel::GetTotalBaseElements(std::vector<int32_t>& out) const
{
    out.assign(kBaseKinds, 0);
    for (const AlchemyTask& task : Tasks)
    {
        for (const std::vector<int32_t>& counts : task.BaseElements)
        {
            for (size_t k = 0; k < kBaseKinds && k < counts.size(); ++k)
            {
                out[k] += counts[k];
            }
        }
    }
}
