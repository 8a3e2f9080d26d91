#pragma once

#include "game/profile/Player.h"

#include <json/value.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The user and the friends, saved as "players.txt" (UTF-16, scrambled). Both lists are kept
// sorted by Id in byte order and own their players.
class Players
{
public:
    static constexpr const char* FileName = "players.txt";

    static void Load();
    static void Save();
    // Without a user in the file, the offline user at level 1 becomes the user.
    static void ReadFile(const std::string& fileName);
    [[nodiscard]] static bool WriteFile(const std::string& fileName);
    static void Clear();

    // The user's level file name, "-1" without a user.
    static std::string GetUserLevel();
    // The user's Id, "OfflinePlayerId" without a user.
    static std::string UserId();
    // No user, or the offline user.
    static bool IsUserOffline();
    // The installed player of that Id, or none.
    static Player* Find(const std::string& id);

    // Raises an installed player's level when the given one is later; saves only then.
    static void UpdateLevel(const std::string& playerId, const std::string& levelFile);
    static void MarkRequestSent(const std::string& playerId, const std::string& friendId,
                                int32_t type);
    static bool IsRequestAllowed(const std::string& playerId, const std::string& friendId,
                                 int32_t type);
    // Negative once the cool-down has passed; 0 without a timer or for another player.
    static int32_t RequestCooldownLeft(const std::string& playerId, const std::string& friendId,
                                       int32_t type);
    // The gameplay cool-down of a request type, in whole seconds.
    static int64_t RequestCooldownSeconds(int32_t type);

    // The social network's answers; texts that do not parse or have another shape change nothing.
    static void OnUserInfo(const std::string& json);
    static void OnFriendsList(const std::string& json);

    // The registered record: an installed player of that Id wins, then a not-installed one;
    // none for an invalid Id, which is never stored.
    static Player* Register(std::unique_ptr<Player> player, bool installed);
    // None when the value is no object or has no usable "id" (a string or integer of ASCII
    // letters, digits, "_" and "-").
    static Player* CreateFromJson(const Json::Value& object, bool asUser);
    static void MergeOfflineUser();

    // Social texts go into a format without escapes: line breaks, other control characters
    // and braces become blanks and "//" is broken, so a name cannot end its line or block.
    static std::u16string SanitizeSocialText(std::u16string text);
    static std::string SanitizeSocialText(std::string text);

    static std::vector<std::unique_ptr<Player>> Installed;
    static std::vector<std::unique_ptr<Player>> NotInstalled;
    // Points into Installed.
    static Player* User;
};
