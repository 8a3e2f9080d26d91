// The player's walk on the map and the declared places of the avatars and the post-level
// sequence, which the map's post-level sequence fills.
#include "game/map/MapScene.h"

#include "game/profile/Players.h"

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

void MapScene::BuildAvatars()
{
    // Filled by the map's post-level sequence.
}

void MapScene::UpdateAvatars()
{
    // Filled by the map's post-level sequence.
}

void MapScene::DrawAvatars(const float*)
{
    // Filled by the map's post-level sequence.
}

void MapScene::StartAvatarAnimations()
{
    // Filled by the map's post-level sequence.
}

void MapScene::ResetAvatars()
{
    // Filled by the map's post-level sequence.
}

void MapScene::UpdatePlayerAvatarPath()
{
    // Filled by the map's post-level sequence.
}

void MapScene::AdvanceSequence()
{
    // Filled by the map's post-level sequence.
}

void MapScene::RunSequenceStep()
{
    // Filled by the map's post-level sequence.
}
