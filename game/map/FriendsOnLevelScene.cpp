#include "game/map/FriendsOnLevelScene.h"

FriendsOnLevelScene::FriendsOnLevelScene(int sceneId) : BaseScene(sceneId)
{
    DescNames.push_back("friendsonlevel");
}
