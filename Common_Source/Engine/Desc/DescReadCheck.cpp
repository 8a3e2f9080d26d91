#include "Engine/Desc/DescReadCheck.h"

#include <utility>

namespace Engine
{

void DescReadCheck::Asked(std::string_view key)
{
    if (!asked_.contains(key))
    {
        asked_.emplace(key);
    }
}

void DescReadCheck::Missing(std::string_view key)
{
    FellBack("no \"" + std::string(key) + "\"");
}

void DescReadCheck::NotWhole(std::string_view key, std::string_view form)
{
    FellBack("\"" + std::string(key) + "\" does not read whole as " + std::string(form));
}

void DescReadCheck::FellBack(std::string why)
{
    if (problem_.empty())
    {
        problem_ = std::move(why);
    }
}

} // namespace Engine
