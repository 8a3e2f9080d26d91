#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// Descriptions kept in one list of owning pointers sorted by Name, byte-wise, and found by
// binary search.
template <typename Record> using NameSortedList = std::vector<std::unique_ptr<Record>>;

// The first record whose Name is not less than the name.
template <typename Record>
auto LowerBoundByName(NameSortedList<Record>& list, const std::string& name)
{
    return std::lower_bound(list.begin(), list.end(), name,
                            [](const std::unique_ptr<Record>& record, const std::string& key)
                            { return record->Name < key; });
}
