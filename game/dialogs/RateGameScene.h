#pragma once

#include "game/scenes/DialogScene.h"

namespace Engine
{
class SpineAnimation;
}
class ButtonWithNonUniformText;

// The request to rate the game, or to answer a survey for diamonds, opened over the map after a
// won level by the map's post-level sequence. Showing it restarts its mode's counter; its button
// ends the prompt for good (the survey's diamonds fly into the purse).
class RateGameScene : public DialogScene
{
public:
    RateGameScene();

    void Enter() override;
    void Show() override;
    void Draw(const float* tint) override;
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
    void LayOutButtons(bool create) override;
    bool OnButton(GUIElement* clicked) override;
    void ForgetButtons() override;
};

RateGameScene& TheRateGameScene();
