#pragma once

#include "Engine/Services/Facebook.h"

#include <cstdint>
#include <string>

// The game's receiver of social-network results and sender of social requests. Every call to
// the platform object is skipped while none exists, as on this desktop platform.
class GameFacebook : public Engine::Facebook
{
public:
    static constexpr const char* SocialIdPrefix = "fb";

    void OnLoggedIn() override;
    void OnUserInfo(const std::string& json) override;
    void OnFriendsList(const std::string& json) override;
    // Stores a JPEG picture as "fb" + id + ".jpg" in the per-user folder and registers the
    // texture of that name.
    void OnPictureLoaded(const std::string& friendId, const uint8_t* bytes,
                         uint32_t length) override;

    void ShareLevelComplete(int32_t levelNumber, int32_t score);

    // The id without a leading "fb".
    static std::string StripIdPrefix(const std::string& id);
    // The share address; empty while no sharing host is configured.
    static std::string BuildLevelLink(const std::string& encodedTitle, int32_t score);
    // Only ASCII letters, digits, "_" and "-": the id becomes part of a file name.
    static bool IsSafePictureId(const std::string& networkId);
};

GameFacebook& TheGameFacebook();
