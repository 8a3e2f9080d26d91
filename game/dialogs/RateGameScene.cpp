#include "game/dialogs/RateGameScene.h"

#include "Engine/Animation/SpineAnimation.h"
#include "game/shell/SceneRects.h"

#include <utility>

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
    const std::pair<Engine::SpineAnimation*, const char*> characters[] = {
        {AirCharacter, "rect_character_air"}, {WaterCharacter, "rect_character_water"}};
    for (const auto& [character, place] : characters)
    {
        if (character == nullptr || !character->playing)
        {
            continue;
        }
        character->position = SceneRects::Centre(GetControlRect(place));
        character->Draw(false, Engine::ColorWhite);
    }
}

void RateGameScene::ForgetButtons()
{
    ActionButton = nullptr;
}
