/*
 * Keeps the known players and their file. Saved records, the offline user and social replies all
 * go through Register, which refuses invalid ids and files each player in one of two lists sorted
 * by id for binary search. User points at an entry of Installed, and that list alone is saved.
 * Loading makes sure there is a user, if need be an offline one; a later user info reply replaces
 * it and takes over its progress.
 */
#include "game/profile/Players.h"

#include "Engine/Core/StringUtils.h"
#include "Engine/Desc/DescWriter.h"
#include "Engine/Files/FileSystem.h"
#include "Engine/Platform/Clock.h"
#include "Engine/Services/JsonToText.h"
#include "Engine/Strings/StringTable.h"
#include "game/profile/SaveCheck.h"
#include "game/profile/SaveLimits.h"
#include "game/profile/Settings.h"
#include "game/values/DescFile.h"
#include "game/values/GameplaySettings.h"
#include "game/values/LevelId.h"

#include <algorithm>

// The players are held by pointer so that their addresses stay the same when the vector grows or
// shifts. User and the pointers handed out rely on this and stay valid until the entry is erased.
std::vector<std::unique_ptr<Player>> Players::Installed;
std::vector<std::unique_ptr<Player>> Players::NotInstalled;
// Not owned. It is null or points into Installed, so whoever erases that entry must deal with User
// too.
Player* Players::User = nullptr;

namespace
{
constexpr const char* kUserTag = "<UserPlayer>";
constexpr const char* kPlayerTag = "<Player>";
constexpr const char* kSocialIdPrefix = "fb";

using PlayerList = std::vector<std::unique_ptr<Player>>;

// Finds the first entry whose Id is not less than the given one. This needs a sorted list, so the
// Id of a listed player must not be changed.
PlayerList::iterator LowerBound(PlayerList& list, const std::string& id)
{
    return std::lower_bound(list.begin(), list.end(), id,
                            [](const std::unique_ptr<Player>& player, const std::string& key)
                            { return player->Id < key; });
}

Player* FindIn(PlayerList& list, const std::string& id)
{
    const auto at = LowerBound(list, id);
    // For an unknown id the lower bound is the next larger entry or the end, so both have to be
    // ruled out.
    return at != list.end() && (*at)->Id == id ? at->get() : nullptr;
}

// Keeps the list sorted; the player already listed under that Id wins.
Player* InsertSorted(PlayerList& list, std::unique_ptr<Player> player)
{
    const auto at = LowerBound(list, player->Id);
    if (at != list.end() && (*at)->Id == player->Id)
    {
        // The player passed in is destroyed on return, along with all it had read; callers must go
        // on with the returned pointer.
        return at->get();
    }
    return list.insert(at, std::move(player))->get();
}

std::unique_ptr<Player> CreateFromBlock(Engine::WideDescNode& block)
{
    auto player = std::make_unique<Player>();
    player->Read(block);
    return player;
}

std::unique_ptr<Player> CreateOfflineUser()
{
    auto player = std::make_unique<Player>();
    // This id consists of letters only, so it passes the id check in Register.
    player->Id = Player::OfflineId;
    player->FirstName = Engine::StringTable::Get("player");
    player->CurrentLevel = LevelId::ToFileName(LevelId{1, LevelKind::Match3});
    return player;
}

void WritePlayerBlock(Engine::WideDescWriter& writer, const char* tag, const Player& player)
{
    Engine::WideDescWriter child;
    writer.BeginBlock(child, tag);
    player.Write(child);
    writer.EndBlock(child);
}

// Social ids are strings or integers; anything else is not a player.
bool IsUsableId(const Json::Value& id)
{
    return id.isString() || id.isInt64() || id.isUInt64();
}

std::u16string SocialName(const Json::Value& object, const char* key)
{
    return Players::SanitizeSocialText(
        Engine::Utf8ToWide(Engine::JsonToText(Engine::JsonMember(object, key))));
}

} // namespace

void Players::Load()
{
    ReadFile(FileName);
}

void Players::Save()
{
    // A failed save keeps the old file.
    static_cast<void>(WriteFile(FileName));
}

void Players::ReadFile(const std::string& fileName)
{
    // A missing, short or empty file reads as no players.
    WideSaveCheck check(fileName, {kUserTag, kPlayerTag});
    const Engine::WideDescNode document = check.Document();
    ForEachBlock(document,
                 [](const std::string& tag, Engine::WideDescNode& block)
                 {
                     if (tag == kUserTag)
                     {
                         // A user whose record is refused leaves the user read before it.
                         if (Player* user = Register(CreateFromBlock(block), true))
                         {
                             User = user;
                         }
                     }
                     else if (tag == kPlayerTag)
                     {
                         Register(CreateFromBlock(block), true);
                     }
                 });
    // Reached without a user when no user record was accepted and none was set before. If the file
    // listed the offline player among the others, Register returns that entry and its saved level
    // is kept.
    if (User == nullptr)
    {
        User = Register(CreateOfflineUser(), true);
    }
}

bool Players::WriteFile(const std::string& fileName)
{
    Engine::WideDescWriter writer;
    if (User != nullptr)
    {
        // The user is written first under its own tag, and the loop below skips it by address so
        // that it does not appear twice. Players in NotInstalled are not written.
        WritePlayerBlock(writer, kUserTag, *User);
    }
    for (const auto& player : Installed)
    {
        if (player.get() != User)
        {
            WritePlayerBlock(writer, kPlayerTag, *player);
        }
    }
    return Engine::FileSystem::UserRoot.CreateAndWriteWideString(fileName, writer.Text());
}

void Players::Clear()
{
    // User points into Installed and would dangle if it were not reset along with the list.
    User = nullptr;
    Installed.clear();
    NotInstalled.clear();
}

std::string Players::GetUserLevel()
{
    return User != nullptr ? User->CurrentLevel : "-1";
}

std::string Players::UserId()
{
    return User != nullptr ? User->Id : Player::OfflineId;
}

bool Players::IsUserOffline()
{
    return User == nullptr || User->Id == Player::OfflineId;
}

// Looks in Installed alone, so a friend known only from NotInstalled gives null.
Player* Players::Find(const std::string& id)
{
    return FindIn(Installed, id);
}

void Players::UpdateLevel(const std::string& playerId, const std::string& levelFile)
{
    // Progress only moves forward: with level 12 stored, 9 or 12 changes nothing, while 13 of the
    // same kind is stored and saved.
    Player* player = Find(playerId);
    if (player == nullptr ||
        LevelId::FromName(levelFile) <= LevelId::FromName(player->CurrentLevel))
    {
        return;
    }
    player->CurrentLevel = levelFile;
    Save();
}

void Players::MarkRequestSent(const std::string& playerId, const std::string& friendId,
                              int32_t type)
{
    Player* player = Find(playerId);
    if (player == nullptr)
    {
        return;
    }
    player->TouchRequestTimer(friendId, type);
    Save();
}

int64_t Players::RequestCooldownSeconds(int32_t type)
{
    // An unknown type keeps 0 hours and so has no cool-down.
    float hours = 0.0f;
    switch (type)
    {
    case 0:
        hours = GameplaySettings::SendLifeRequestCooldown;
        break;
    case 1:
        hours = Settings::Money[Settings::LivesPurse] < GameplaySettings::LivesMaxValue
                    ? GameplaySettings::AskLifeRequestCooldown
                    : GameplaySettings::AskLifeWhenFullRequestCooldown;
        break;
    case 2:
        hours = GameplaySettings::SendBoosterRequestCooldown;
        break;
    default:
        break;
    }
    // Hours come from a data file: not a number counts as 0, and no cool-down outlasts the
    // range of saved times.
    const double seconds = static_cast<double>(hours) * 3600.0;
    // A NaN fails the comparison and gives 0. The limit is applied before the cast because
    // converting a double beyond the integer's range is undefined. Half an hour gives 1800.
    return seconds > 0.0 ? static_cast<int64_t>(std::min(seconds, double(SaveLimits::MaxTime))) : 0;
}

bool Players::IsRequestAllowed(const std::string& playerId, const std::string& friendId,
                               int32_t type)
{
    // Only the user's own timers are consulted, so a request in another player's name is refused.
    if (User == nullptr || User->Id != playerId)
    {
        return false;
    }
    return User->CanRequest(friendId, type, RequestCooldownSeconds(type));
}

int32_t Players::RequestCooldownLeft(const std::string& playerId, const std::string& friendId,
                                     int32_t type)
{
    if (User == nullptr || playerId != User->Id)
    {
        return 0;
    }
    const GameRequestTimer* timer = User->FindRequestTimer(friendId, type);
    if (timer == nullptr)
    {
        return 0;
    }
    // Not held at 0: a request sent 4000 seconds ago with a cool-down of 3600 gives -400. At
    // exactly 0 CanRequest still refuses, as it wants more than the cool-down to have passed.
    return static_cast<int32_t>(timer->Time + RequestCooldownSeconds(type) - Engine::NowSeconds());
}

void Players::OnUserInfo(const std::string& json)
{
    Json::Value root;
    if (!Engine::ParseJson(json, root))
    {
        return;
    }
    // Has to be taken before User is replaced, or the switch from offline to online could not be
    // seen.
    const bool wasOffline = IsUserOffline();
    Player* user = CreateFromJson(root, true);
    if (user == nullptr)
    {
        return;
    }
    // This may be an entry that was already listed, for example from the file; it then becomes the
    // user with its saved names, level and timers.
    User = user;
    if (wasOffline && User->Id != Player::OfflineId)
    {
        MergeOfflineUser();
    }
}

void Players::OnFriendsList(const std::string& json)
{
    Json::Value root;
    if (!Engine::ParseJson(json, root))
    {
        return;
    }
    const Json::Value& friends = Engine::JsonMember(root, "data");
    if (!friends.isArray())
    {
        return;
    }
    // A refused element just returns null and is skipped, so one bad entry does not cost the rest
    // of the list.
    for (const Json::Value& element : friends)
    {
        CreateFromJson(element, false);
    }
}

// An id already in Installed gives back that entry and drops the new data, so a social reply
// cannot wipe saved progress. NotInstalled is not checked here; a friend listed there can still be
// added to Installed later, and InsertSorted handles repeats within the chosen list.
Player* Players::Register(std::unique_ptr<Player> player, bool installed)
{
    if (!Player::IsValidId(player->Id))
    {
        return nullptr;
    }
    if (Player* known = Find(player->Id))
    {
        return known;
    }
    return InsertSorted(installed ? Installed : NotInstalled, std::move(player));
}

Player* Players::CreateFromJson(const Json::Value& object, bool asUser)
{
    if (!object.isObject())
    {
        return nullptr;
    }
    const Json::Value& id = Engine::JsonMember(object, "id");
    // Refused rather than mended: a changed id would name another player.
    const std::string idText = Engine::JsonToText(id);
    if (!IsUsableId(id) || !Player::IsValidId(idText))
    {
        return nullptr;
    }
    auto player = std::make_unique<Player>();
    // Added after the check, and made of letters, so the id remains valid: 123 becomes "fb123".
    // The prefix also keeps a social id from ever equaling OfflineId.
    player->Id = kSocialIdPrefix + idText;
    player->FirstName = SocialName(object, "first_name");
    player->LastName = SocialName(object, "last_name");
    const Json::Value& installed = Engine::JsonMember(object, "installed");
    // A missing flag or one that is not a boolean counts as not installed. The user goes into
    // Installed regardless, as User must point there.
    const bool isInstalled = installed.isBool() && installed.asBool();
    return Register(std::move(player), isInstalled || asUser);
}

void Players::MergeOfflineUser()
{
    Player* offline = Find(Player::OfflineId);
    // If the offline player were still the user, erasing it below would leave User dangling.
    if (offline == nullptr || offline == User || User == nullptr)
    {
        return;
    }
    // Must come before the erase, which destroys the player that offline points at. The level is
    // taken over only when it is further than the user's own: 15 replaces 12, but 9 does not.
    UpdateLevel(User->Id, offline->CurrentLevel);
    // Find has just seen this id in the same list, so the lower bound is that very entry and not
    // its neighbour. The offline names and timers go with it.
    Installed.erase(LowerBound(Installed, Player::OfflineId));
    // UpdateLevel saves only when the level rises, and at that point the offline player is still
    // listed. This save takes it out of the file.
    Save();
}

std::u16string Players::SanitizeSocialText(std::u16string text)
{
    // Social names end up in the saved file, so the writer's own function decides which characters
    // would disturb its block structure.
    return Engine::WideDescWriter::BlankStructure(text);
}

std::string Players::SanitizeSocialText(std::string text)
{
    return Engine::DescWriter::BlankStructure(text);
}
