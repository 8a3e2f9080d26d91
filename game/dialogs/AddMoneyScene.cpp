#include "game/dialogs/AddMoneyScene.h"

AddMoneyScene::AddMoneyScene() : DialogScene(SceneId::AddMoney, Placement::BelowDiamondsBar)
{
    // The resource bar's button opens this dialog.
    ShopDialog = this;
    DescNames.push_back("common2");
    DescNames.push_back("shop");
    DescNames.push_back("resources");
    LayoutName = "scene_shop";
    WantsDiamondsBar = true;
}

AddMoneyScene& TheAddMoneyScene()
{
    static AddMoneyScene scene;
    return scene;
}
