#pragma once

#include "game/board/AnimNames.h"
#include "game/scenes/DialogScene.h"

namespace Engine
{
class SpineAnimation;
}

// A dialog with the water and air characters beside its text: both are taken from the animation
// cache when it opens and play looped while it is open, each drawn on its layout control.
class CharacterDialog : public DialogScene
{
public:
    // Gives the two skeletons (water, then air), their skins and the animations they play.
    using CharacterNames = void (*)(AnimNames::Pair& skeletons, AnimNames::Pair& skins,
                                    AnimNames::Pair& animations);

    CharacterDialog(int sceneId, Placement placement, CharacterNames names);

    // Show, then both characters play.
    void Enter() override;
    // The shared leave, then both characters stop and go back to the cache.
    void Leave(bool returningToParent) override;
    // The air character, then the water character, each while it plays, at the centre of
    // "rect_character_air" and "rect_character_water".
    void DrawCharacters() const;

    // Owned by the animation cache; none while the dialog is closed.
    Engine::SpineAnimation* WaterCharacter = nullptr;
    Engine::SpineAnimation* AirCharacter = nullptr;

private:
    CharacterNames names_;
};

// The air character, then the water character, each while it plays, at the centre of the scene's
// "rect_character_air" and "rect_character_water".
void DrawCharacterPair(const BaseScene& scene, Engine::SpineAnimation* water,
                       Engine::SpineAnimation* air);
