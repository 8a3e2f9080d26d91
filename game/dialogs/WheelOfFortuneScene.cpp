#include "game/dialogs/WheelOfFortuneScene.h"

WheelOfFortuneScene::WheelOfFortuneScene()
    : DialogScene(SceneId::WheelOfFortune, Placement::BelowDiamondsBar)
{
    DescNames.push_back("common2");
    DescNames.push_back("resources");
    DescNames.push_back("wheel");
    LayoutName = "scene_wheel";
    WantsDiamondsBar = true;
    WantsLivesBar = true;
}

WheelOfFortuneScene& TheWheelOfFortuneScene()
{
    static WheelOfFortuneScene scene;
    return scene;
}
