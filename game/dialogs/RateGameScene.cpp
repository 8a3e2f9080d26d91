#include "game/dialogs/RateGameScene.h"

#include "Engine/Animation/SpineAnimation.h"
#include "game/dialogs/CharacterDialog.h"

RateGameScene::RateGameScene() : DialogScene(SceneId::RateGame)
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

void RateGameScene::Leave(bool returningToParent)
{
    DialogScene::Leave(returningToParent);
    for (Engine::SpineAnimation* character : {WaterCharacter, AirCharacter})
    {
        if (character != nullptr)
        {
            character->Stop();
        }
    }
}

void RateGameScene::DrawCharacters()
{
    DrawCharacterPair(*this, WaterCharacter, AirCharacter);
}

void RateGameScene::ForgetButtons()
{
    ActionButton = nullptr;
}
