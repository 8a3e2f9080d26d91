// The figures on the map: the player's, which walks from the level just won to the next one,
// and one per other known player at the level each has reached.
#include "game/map/MapScene.h"

#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Render/Graphics.h"
#include "game/profile/Player.h"
#include "game/profile/Players.h"
#include "game/values/CellSize.h"

#include <algorithm>

namespace
{

constexpr float kAvatarScale = 1.0f;
constexpr float kAvatarMoveMs = 750.0f;

LevelId LevelOf(const Player& player)
{
    return LevelId::FromName(player.CurrentLevel);
}

bool InsideView(const Engine::Rect& view, const Engine::Point& point)
{
    return point.x >= view.x0 && point.x <= view.x1 && point.y >= view.y0 && point.y <= view.y1;
}

// The instance goes back to the cache: kept, it would be stopped again at the next Leave, after a
// full-screen switch had freed it or while another user holds it.
void StopFigure(MapAvatar& avatar)
{
    if (avatar.Animation != nullptr)
    {
        avatar.Animation->Stop();
    }
    avatar.Animation = nullptr;
    avatar.Started = false;
}

} // namespace

void MapScene::SetPlayerAvatarPath(const LevelId& from, const LevelId& to)
{
    MapAvatar& avatar = TheMapScene().PlayerAvatar;
    const LevelId user = LevelId::FromName(Players::GetUserLevel());
    // A walk back behind the user's level would undo progress on screen: stand at it instead.
    if (to < user)
    {
        avatar.From = user;
        avatar.To = user;
        return;
    }
    avatar.From = from;
    avatar.To = to;
}

bool MapScene::AvatarLevelLess(const Player* a, const Player* b)
{
    return LevelOf(*a) < LevelOf(*b);
}

void MapScene::BuildAvatars()
{
    Player* user = Players::Find(Players::UserId());
    PlayerAvatar.PlayerRecord = user;

    std::vector<Player*> friends;
    for (const auto& player : Players::Installed)
    {
        if (player.get() != user)
        {
            friends.push_back(player.get());
        }
    }
    std::stable_sort(friends.begin(), friends.end(), &MapScene::AvatarLevelLess);

    FriendAvatars.clear();
    const float shift = -CellSize / 10.0f;
    const LevelId userLevel = LevelId::FromName(Players::GetUserLevel());
    float base = 0.0f;
    for (size_t i = 0; i < friends.size(); ++i)
    {
        const LevelId level = LevelOf(*friends[i]);
        if (i > 0 && level == LevelOf(*friends[i - 1]))
        {
            // Figures already on this level step further up and left.
            for (MapAvatar& other : FriendAvatars)
            {
                if (LevelOf(*other.PlayerRecord) == level)
                {
                    other.Offset.x += shift;
                    other.Offset.y += shift;
                }
            }
        }
        else
        {
            base = level == userLevel ? shift : 0.0f;
        }
        MapAvatar avatar;
        avatar.Init(friends[i], {base, base});
        FriendAvatars.push_back(avatar);
    }
}

void MapScene::CentreOnPlayerAvatar()
{
    Scroll = 0.0f;
    UpdateAvatars();
    ClampScroll(0.5f * Engine::Graphics::ScreenHeight - PlayerAvatar.Position.y);
}

void MapScene::UpdateAvatars()
{
    for (MapAvatar& avatar : FriendAvatars)
    {
        avatar.Update(GetLevelPosition(LevelOf(*avatar.PlayerRecord)));
    }
    if (PlayerAvatar.PlayerRecord == nullptr)
    {
        return;
    }
    UpdatePlayerAvatarPath();
    PlayerAvatar.Update(GetLevelPosition(LevelId::FromName(Players::GetUserLevel())));
}

void MapScene::DrawAvatars(const float* tint)
{
    // The player's figure last, over its friends'.
    for (const MapAvatar& avatar : FriendAvatars)
    {
        if (InsideView(View, avatar.Position))
        {
            avatar.Draw(tint);
        }
    }
    if (InsideView(View, PlayerAvatar.Position))
    {
        PlayerAvatar.Draw(tint);
    }
}

void MapScene::StartAvatarAnimations()
{
    PlayerAvatar.StartAnimation(kAvatarScale, kAvatarMoveMs);
    for (MapAvatar& avatar : FriendAvatars)
    {
        avatar.StartAnimation(kAvatarScale, kAvatarMoveMs);
    }
}

void MapScene::ResetAvatars()
{
    StopFigure(PlayerAvatar);
    PlayerAvatar.From = LevelId{};
    PlayerAvatar.To = LevelId{};
    for (MapAvatar& avatar : FriendAvatars)
    {
        StopFigure(avatar);
    }
}

void MapScene::UpdatePlayerAvatarPath()
{
    if (!PlayerAvatar.HasWalk())
    {
        return;
    }
    PlayerAvatar.FromPosition = GetLevelPosition(PlayerAvatar.From);
    PlayerAvatar.ToPosition = GetLevelPosition(PlayerAvatar.To);
}
