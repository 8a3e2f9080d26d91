#pragma once

#include "game/profile/Player.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The player registry. Declared with what the scores table needs; the players file fills it in.
// Until then there is no user and no installed player.
class Players
{
public:
    static constexpr const char* OfflinePlayerId = "OfflinePlayerId";

    // The installed player with exactly that Id, or none.
    static Player* FindInstalled(std::string_view id);
    // The user's Id, "OfflinePlayerId" when there is no user.
    static std::string UserId();

    // Players who have the game, the user included, sorted by Id byte by byte.
    static std::vector<std::unique_ptr<Player>> Installed;
    // Points into Installed; none only before the players file is read.
    static Player* User;
};
