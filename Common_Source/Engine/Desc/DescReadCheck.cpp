/*
 * Gathers what a reader asked for, what it skipped and the first reason it fell back, for a later
 * check to query. Asked and Took must build their entries with the same Place, or lookups would
 * miss.
 */
#include "Engine/Desc/DescReadCheck.h"

#include <utility>

namespace Engine
{

namespace
{

std::string Place(std::string_view where, std::string_view key)
{
    std::string place(where);
    place += '\n';
    place += key;
    return place;
}

} // namespace

void DescReadCheck::Asked(std::string_view where, std::string_view key)
{
    // Testing first saves building a string for a key already known.
    if (!asked_.contains(key))
    {
        asked_.emplace(key);
    }
    askedWhere_.insert(Place(where, key));
}

void DescReadCheck::NotWhole(std::string_view key, std::string_view form)
{
    FellBack("\"" + std::string(key) + "\" does not read whole as " + std::string(form));
}

void DescReadCheck::FellBack(std::string why)
{
    // Later findings are dropped, so the first one stays the reported cause.
    if (problem_.empty())
    {
        problem_ = std::move(why);
    }
}

void DescReadCheck::Skipped(std::string_view where)
{
    if (!skipped_.contains(where))
    {
        skipped_.emplace(where);
    }
}

bool DescReadCheck::Took(std::string_view where, std::string_view key) const
{
    return askedWhere_.contains(Place(where, key));
}

bool DescReadCheck::IsSkipped(std::string_view where) const
{
    return skipped_.contains(where);
}

} // namespace Engine
