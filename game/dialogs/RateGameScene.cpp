/*
 * Shows one dialog in two modes, a rating request or a survey with a diamond reward, chosen by
 * SurveyMode. The flag has to be set before Enter, because Show picks the counter to reset by it,
 * and the button labels, the drawn texts and the click handling read it again later. Enter calls
 * Show and then starts the two character animations, which Leave stops. A press on the action
 * button marks the mode's counter with -1 and goes back.
 */
#include "game/dialogs/RateGameScene.h"

#include "Engine/Animation/AnimationCache.h"
#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Core/StringUtils.h"
#include "Engine/Strings/StringTable.h"
#include "game/dialogs/CharacterDialog.h"
#include "game/dialogs/DialogNames.h"
#include "game/play/GameFX.h"
#include "game/profile/Settings.h"
#include "game/scenes/ButtonWithNonUniformText.h"
#include "game/scenes/GUIButtonManager.h"
#include "game/scenes/SceneRects.h"
#include "game/values/ControlId.h"
#include "game/values/GameplaySettings.h"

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

void RateGameScene::Enter()
{
    Show();
    WaterCharacter = Engine::AnimationCache::Acquire(RateNames::WaterCharacter);
    AirCharacter = Engine::AnimationCache::Acquire(RateNames::AirCharacter);
    // Either pointer may be null when the cache has no such animation; the dialog then opens
    // without that character.
    for (Engine::SpineAnimation* character : {WaterCharacter, AirCharacter})
    {
        if (character != nullptr)
        {
            character->Play("default", RateNames::CharacterAnimation, true);
        }
    }
}

// The prompt comes back after its frequency of levels unless its button is pressed.
void RateGameScene::Show()
{
    DialogScene::Show();
    (SurveyMode ? Settings::SurveyCount : Settings::RateCount) = 0;
    // Saved at once, so the restarted count is kept even if the program ends while the dialog is
    // open.
    Settings::Save();
}

void RateGameScene::LayOutButtons(bool create)
{
    const Engine::Point none;
    if (create)
    {
        CloseButton =
            CreateButton(ControlId::Close, DialogNames::Close, DialogNames::CloseHl, "", none);
        ActionButton =
            CreateButtonWithText(ControlId::Rate, RateNames::Button, RateNames::ButtonHl, "", none);
    }
    PlaceButton(CloseButton, DialogNames::Close, DialogNames::CloseHl, none);
    PlaceButton(ActionButton, RateNames::Button, RateNames::ButtonHl, none);
    SetButtonTextures(ActionButton, DialogNames::Green, DialogNames::GreenHl);
    if (SurveyMode)
    {
        // The survey button carries two labels: the text at index 0 and the number of diamonds at
        // index 1. The rate button below has only index 0.
        SetButtonLabelFromKey(ActionButton, "survey_button", RateNames::SurveyText,
                              RateNames::SurveyHlText, 0, none);
        SetButtonLabel(ActionButton,
                       Engine::StringToWide(std::to_string(GameplaySettings::SurveyGameReward)),
                       RateNames::AwardText, RateNames::AwardHlText, 1, none);
    }
    else
    {
        SetButtonLabelFromKey(ActionButton, "rate_button", RateNames::ButtonText,
                              RateNames::ButtonHlText, 0, none);
    }
}

void RateGameScene::Draw(const float*)
{
    DrawControl(DialogNames::MountMedium);
    DrawControl(DialogNames::MountRibbon);
    DrawTextureAt(RateNames::Ball, LayoutAnimation, LayoutOffset, nullptr);
    DrawTextFitted(Engine::StringTable::Get(SurveyMode ? "survey_header" : "rate_header"),
                   DialogNames::Header, true, false);
    DrawCharacters();
    DrawTextFitted(Engine::StringTable::Get(SurveyMode ? "survey_desc" : "rate_desc"),
                   RateNames::Description, true, false);
    GUIButtonManager::DrawSceneControls(this, 0);
    // Drawn after the controls, so the diamond lies on top of the button instead of being covered
    // by it.
    if (SurveyMode)
    {
        DrawControlColored(RateNames::DiamondPicture, RateNames::Diamond);
    }
}

bool RateGameScene::OnButton(GUIElement* clicked)
{
    // The null test matters after ForgetButtons: ActionButton is null then, and a null click would
    // pass for a press on it.
    if (clicked == nullptr || clicked != ActionButton)
    {
        return false;
    }
    if (SurveyMode)
    {
        // The diamonds reach the purse, and the save, as the flight lands.
        GameFX::StartDiamondFly(GetControlRect(RateNames::Diamond),
                                GameplaySettings::SurveyGameReward);
        // Show writes 0 and a press writes -1, so the counter tells a prompt that was merely shown
        // from one that was answered. Closing the dialog another way leaves the 0 in place.
        Settings::SurveyCount = -1;
    }
    else
    {
        Settings::RateCount = -1;
    }
    OnBack();
    return false;
}

void RateGameScene::Leave(bool returningToParent)
{
    // The characters are only stopped, not released: the animation cache owns them, and the next
    // Enter acquires them again.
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
