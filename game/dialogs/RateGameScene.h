#pragma once

#include "game/dialogs/DialogScene.h"

namespace Engine
{
class SpineAnimation;
}
class ButtonWithNonUniformText;

// The request to rate the game or answer a survey. Its own behaviour comes with its scene; this is
// its object with its id, its layout names, the dialogs' shared back, and the parts it shares with
// the other dialogs: its Leave, which stops its two characters, their drawing and its clean-up.
class RateGameScene : public DialogScene
{
public:
    RateGameScene();

    // The base Leave, then the water character stopped, then the air character.
    void Leave(bool returningToParent) override;
    // The air character, then the water one, each only while it plays, at the centre of its
    // rect ("rect_character_air", "rect_character_water").
    void DrawCharacters();

    // The rate or survey button; owned by the GUI registry.
    ButtonWithNonUniformText* ActionButton = nullptr;
    // Owned by the animation cache.
    Engine::SpineAnimation* WaterCharacter = nullptr;
    Engine::SpineAnimation* AirCharacter = nullptr;
    // True: survey mode; set by the opener.
    bool SurveyMode = false;

protected:
    void ForgetButtons() override;
};

RateGameScene& TheRateGameScene();
