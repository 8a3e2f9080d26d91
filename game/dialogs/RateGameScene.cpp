#include "game/dialogs/RateGameScene.h"

RateGameScene::RateGameScene() : BaseScene(SceneId::RateGame)
{
    DescNames.push_back("common2");
    DescNames.push_back("resources");
    DescNames.push_back("rate");
    LayoutName = "scene_rate";
    WantsDiamondsBar = true;
}

RateGameScene& TheRateGameScene()
{
    static RateGameScene scene;
    return scene;
}
