/*
 * Counts the uses of the booster named in the description, turning the name into an id at load so
 * that the signal handler only compares numbers.
 */
#include "game/profile/achievements/UseBoosterAchievement.h"

#include <string>
#include <utility>

namespace
{
constexpr std::pair<std::string_view, int32_t> kBoosterNames[] = {
    {"Shuffle", 3}, {"AddLightning", 4}, {"SwapChips", 5}, {"ColorBomb", 6}, {"SetWildcard", 7},
};
} // namespace

UseBoosterAchievement::UseBoosterAchievement()
{
    Listen(BoosterUsedSignal,
           [this](int boosterId)
           {
               // The first test keeps a signal that itself carries -1 from counting while no
               // booster is set.
               if (Type != -1 && boosterId == Type)
               {
                   AddValue(1);
               }
           });
}

void UseBoosterAchievement::Load(const Engine::DescNode& node)
{
    StepsAchievement::Load(node);
    std::string name;
    if (node.GetString("Type", name))
    {
        Type = BoosterNames(name);
    }
}

int32_t UseBoosterAchievement::BoosterNames(std::string_view name)
{
    for (const auto& [known, id] : kBoosterNames)
    {
        // Names match exactly, case included, so "shuffle" gives -1.
        if (known == name)
        {
            return id;
        }
    }
    return -1;
}
