/*
 * Turns social-network results into player data, analytics events and picture textures, and sends
 * requests out through Impl. A login asks for the user info and the friends; the friends list then
 * leads to one picture request per installed player and an inbox fetch. Pictures come back through
 * OnPictureLoaded, which checks bytes and id before anything is written to disk.
 */
#include "game/profile/GameFacebook.h"

#include "Engine/Core/NumberText.h"
#include "Engine/Core/StringUtils.h"
#include "Engine/Files/FileSystem.h"
#include "Engine/Image/JpegDecoder.h"
#include "Engine/Render/TextureManager.h"
#include "Engine/Strings/StringTable.h"
#include "game/profile/Analytics.h"
#include "game/profile/GameRequests.h"
#include "game/profile/OnlineConfig.h"
#include "game/profile/Players.h"
#include "game/values/CellSize.h"

#include <algorithm>

namespace
{
bool IsJpegStart(const uint8_t* bytes, uint32_t length)
{
    // 0xFF 0xD8 is the JPEG start-of-image marker. The null and length tests come first so that
    // neither byte is read out of bounds.
    return bytes != nullptr && length >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8;
}

// A friend's picture is drawn the size of a board cell; a larger one is not kept.
bool FitsFriendPicture(const uint8_t* bytes, uint32_t length)
{
    int width = 0;
    int height = 0;
    return Engine::ReadJpegSize(bytes, length, width, height) &&
           Engine::FitsPictureLimits(width, height, length, Engine::kMaxNetworkPictureSide);
}
} // namespace

GameFacebook& TheGameFacebook()
{
    static GameFacebook facebook;
    return facebook;
}

std::string GameFacebook::StripIdPrefix(const std::string& id)
{
    // The 2 is the length of SocialIdPrefix and has to change with it.
    return id.starts_with(SocialIdPrefix) ? id.substr(2) : id;
}

bool GameFacebook::IsSafePictureId(const std::string& networkId)
{
    return Player::IsValidId(networkId);
}

void GameFacebook::OnLoggedIn()
{
    if (Impl)
    {
        Impl->RequestUserInfo();
        Impl->RequestFriends();
    }
}

void GameFacebook::OnUserInfo(const std::string& json)
{
    // Taken before the user info is applied, so the connection event goes out only for a user who
    // was offline until now.
    const bool wasOffline = Players::IsUserOffline();
    Players::OnUserInfo(json);
    if (wasOffline)
    {
        Analytics::OnFBConnected(Players::UserId(), LevelId::FromName(Players::GetUserLevel()));
    }
}

void GameFacebook::OnFriendsList(const std::string& json)
{
    Players::OnFriendsList(json);
    const size_t count = Players::Installed.size();
    for (size_t index = 0; index < count; ++index)
    {
        if (Impl)
        {
            // An id such as "fb123" is requested as "123"; OnPictureLoaded puts the prefix back
            // when it names the file.
            Impl->RequestPicture(StripIdPrefix(Players::Installed[index]->Id),
                                 static_cast<int32_t>(CellSize));
        }
    }
    Analytics::OnGetFBFriends(Players::UserId(), static_cast<int>(count) - 1);
    GameRequests::FetchInbox();
}

void GameFacebook::OnPictureLoaded(const std::string& friendId, const uint8_t* bytes,
                                   uint32_t length)
{
    // The cheap marker test runs before the header is parsed for its size, and one failed test
    // drops the picture.
    if (!IsJpegStart(bytes, length) || !IsSafePictureId(friendId) ||
        !FitsFriendPicture(bytes, length))
    {
        return;
    }
    const std::string name = SocialIdPrefix + friendId + ".jpg";
    // The texture is registered only after a successful write, under the same name as the file.
    if (Engine::FileSystem::UserRoot.CreateAndWrite(name, bytes, length))
    {
        Engine::TextureManager::GetOrCreate(name);
    }
}

std::string GameFacebook::BuildLevelLink(const std::string& encodedTitle, int32_t score)
{
    const std::string& host = TheOnlineConfig().SharingHost;
    if (host.empty())
    {
        return std::string();
    }
    return "https://" + host + "/fb/og/complete_level.php?title=" + encodedTitle +
           "&score=" + Engine::FormatDecimal(score);
}

void GameFacebook::ShareLevelComplete(int32_t levelNumber, int32_t score)
{
    const std::u16string title = Engine::StringTable::Get("fb_level") + u" " +
                                 Engine::StringToWide(Engine::FormatDecimal(levelNumber));
    // Percent-encoding works on bytes, so the title becomes UTF-8 first. BuildLevelLink inserts it
    // as given and does no encoding itself.
    const std::string link = BuildLevelLink(Engine::UrlEncode(Engine::WideToUtf8(title)), score);
    if (Impl && !link.empty())
    {
        Impl->ShareLink(Players::UserId(), link);
    }
}
