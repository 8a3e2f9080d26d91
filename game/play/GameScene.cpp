#include "game/play/GameScene.h"

#include "Engine/Render/Graphics.h"
#include "game/board/BaseField.h"

GameScene::GameScene() : BaseScene(11)
{
    DescNames.push_back("gamescene");
    DescNames.push_back("levelgoal");
    DescNames.push_back("common2");
    DescNames.push_back("alchemy");
    DescNames.push_back("resources");
    LayoutName = "scene_gamescene";
}

void GameScene::CenterField()
{
    if (TheField != nullptr)
    {
        TheField->SetCenter(
            {Engine::Graphics::ScreenWidth * 0.5f, Engine::Graphics::ScreenHeight * 0.5f});
    }
}

GameScene& TheGameScene()
{
    static GameScene scene;
    return scene;
}
