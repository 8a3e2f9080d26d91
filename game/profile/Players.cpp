#include "game/profile/Players.h"

#include <algorithm>

std::vector<std::unique_ptr<Player>> Players::Installed;
Player* Players::User = nullptr;

Player* Players::FindInstalled(std::string_view id)
{
    const auto at = std::lower_bound(Installed.begin(), Installed.end(), id,
                                     [](const std::unique_ptr<Player>& player, std::string_view key)
                                     { return player->Id < key; });
    return at != Installed.end() && (*at)->Id == id ? at->get() : nullptr;
}

std::string Players::UserId()
{
    return User != nullptr ? User->Id : OfflinePlayerId;
}
