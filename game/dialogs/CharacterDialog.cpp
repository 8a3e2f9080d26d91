/*
 * Adds two looping characters to a dialog for as long as it is open. Enter asks the names callback
 * what to play and takes the skeletons from the cache, DrawCharacters draws them, and Leave stops
 * them and clears the pointers.
 */
#include "game/dialogs/CharacterDialog.h"

#include "Engine/Animation/AnimationCache.h"
#include "Engine/Animation/SpineAnimation.h"
#include "game/scenes/SceneRects.h"

#include <utility>

CharacterDialog::CharacterDialog(int sceneId, Placement placement, CharacterNames names)
    : DialogScene(sceneId, placement), names_(names)
{
}

void CharacterDialog::Enter()
{
    Show();
    AnimNames::Pair skeletons;
    AnimNames::Pair skins;
    AnimNames::Pair animations;
    // Asked at each opening, so the callback can choose other characters each time. Index 0 is
    // water and index 1 is air, matching the pointer array below.
    names_(skeletons, skins, animations);
    Engine::SpineAnimation** characters[] = {&WaterCharacter, &AirCharacter};
    for (size_t index = 0; index < skeletons.size(); ++index)
    {
        Engine::SpineAnimation* character = Engine::AnimationCache::Acquire(skeletons[index]);
        *characters[index] = character;
        if (character != nullptr)
        {
            character->Play(skins[index], animations[index], true);
        }
    }
}

void CharacterDialog::Leave(bool returningToParent)
{
    DialogScene::Leave(returningToParent);
    for (Engine::SpineAnimation** character : {&WaterCharacter, &AirCharacter})
    {
        if (*character != nullptr)
        {
            (*character)->Stop();
        }
        *character = nullptr;
    }
}

void CharacterDialog::DrawCharacters() const
{
    DrawCharacterPair(*this, WaterCharacter, AirCharacter);
}

void DrawCharacterPair(const BaseScene& scene, Engine::SpineAnimation* water,
                       Engine::SpineAnimation* air)
{
    const std::pair<Engine::SpineAnimation*, const char*> characters[] = {
        {air, "rect_character_air"}, {water, "rect_character_water"}};
    for (const auto& [character, place] : characters)
    {
        // Skips a skeleton the cache could not give as well as one that has stopped.
        if (character == nullptr || !character->playing)
        {
            continue;
        }
        // Set on each draw, so the character follows its control when the layout moves.
        character->position = SceneRects::Centre(scene.GetControlRect(place));
        character->Draw(false, Engine::ColorWhite);
    }
}
