#include "game/play/AlchemyLogScene.h"

AlchemyLogScene::AlchemyLogScene() : DialogScene(SceneId::AlchemyLog, Placement::BelowDiamondsBar)
{
    DescNames.push_back("common2");
    DescNames.push_back("alchemylog");
    DescNames.push_back("scroll");
    LayoutName = "scene_alchemylog";
}

AlchemyLogScene& TheAlchemyLogScene()
{
    static AlchemyLogScene scene;
    return scene;
}
