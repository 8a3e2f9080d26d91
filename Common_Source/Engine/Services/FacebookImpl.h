#pragma once

#include <cstdint>
#include <string>

namespace Engine
{

class Facebook;

// The platform's social network object: its answers come back through the listener's callbacks.
// None exists on this desktop platform; every caller checks for it first.
class FacebookImpl
{
public:
    virtual ~FacebookImpl() = default;
    virtual void SetListener(Facebook* listener) = 0;
    virtual void LogIn() = 0;
    virtual bool IsLoggedIn() = 0;
    // Answered through Facebook::OnUserInfo.
    virtual void RequestUserInfo() = 0;
    // Answered through Facebook::OnFriendsList.
    virtual void RequestFriends() = 0;
    // Answered through Facebook::OnPictureLoaded.
    virtual void RequestPicture(const std::string& userId, int32_t sizePixels) = 0;
    virtual void ShareLink(const std::string& playerId, const std::string& link) = 0;
    // Opens the platform's invite dialog.
    virtual void InviteFriends() = 0;
};

} // namespace Engine
