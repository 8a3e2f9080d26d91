#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// Descriptions owned in one list sorted by Name, byte-wise, and found by binary search: the
// storage of the named-record registries.
template <typename Record> class NameSortedList
{
public:
    // The first record of the name that the test accepts; none otherwise.
    template <typename Accept> Record* Find(const std::string& name, Accept accept) const
    {
        for (auto at = LowerBound(name); at != records_.end() && (*at)->Name == name; ++at)
        {
            if (accept(**at))
            {
                return at->get();
            }
        }
        return nullptr;
    }
    Record* Find(const std::string& name) const
    {
        return Find(name, [](const Record&) { return true; });
    }
    // The first record in name order that the test accepts, by a walk over all; none otherwise.
    template <typename Accept> Record* FindFirst(Accept accept) const
    {
        for (const std::unique_ptr<Record>& record : records_)
        {
            if (accept(*record))
            {
                return record.get();
            }
        }
        return nullptr;
    }

    // Before the records of its name.
    Record* Insert(std::unique_ptr<Record> record)
    {
        const auto at = LowerBound(record->Name);
        return records_.insert(at, std::move(record))->get();
    }

    // Also frees the list's storage.
    void Clear() { std::vector<std::unique_ptr<Record>>().swap(records_); }
    size_t Count() const { return records_.size(); }

private:
    // The first record whose Name is not less than the name.
    auto LowerBound(const std::string& name) const
    {
        return std::lower_bound(records_.begin(), records_.end(), name,
                                [](const std::unique_ptr<Record>& record, const std::string& key)
                                { return record->Name < key; });
    }

    std::vector<std::unique_ptr<Record>> records_;
};
