#include "game/dialogs/BoosterInfoScene.h"

BoosterInfoScene::BoosterInfoScene()
    : DialogScene(SceneId::BoosterInfo, Placement::BelowDiamondsBar)
{
    DescNames.push_back("common2");
    DescNames.push_back("boosterinfo");
    DescNames.push_back("resources");
    LayoutName = "scene_boosterinfo";
    WantsDiamondsBar = true;
}

BoosterInfoScene& TheBoosterInfoScene()
{
    static BoosterInfoScene scene;
    return scene;
}
