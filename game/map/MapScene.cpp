#include "game/map/MapScene.h"

MapScene::MapScene() : BaseScene(SceneId::Map)
{
    DescNames.push_back("common2");
    DescNames.push_back("resources");
    DescNames.push_back("map_common");
    DescNames.push_back("map_stagelast");
    DescNames.push_back("friendsonlevel");
    LayoutName = "scene_map_common";
    WantsDiamondsBar = true;
    WantsLivesBar = true;
}

void MapScene::FindStageFiles()
{
}

MapScene& TheMapScene()
{
    static MapScene scene;
    return scene;
}
