/*
 * Asks whether to leave the game and turns the answer into a posted quit request or a step back
 * through OnBack. LayOutButtons creates the buttons when told to and then places, textures and
 * labels them; Draw paints the mounts and the texts first and the controls over them. OnButton
 * recognises a click by comparing it with the stored button pointers, which ForgetButtons clears.
 */
#include "game/dialogs/QuitGameScene.h"

#include "Engine/Strings/StringTable.h"
#include "game/dialogs/DialogNames.h"
#include "game/scenes/Button.h"
#include "game/scenes/ButtonWithNonUniformText.h"
#include "game/scenes/GUIButtonManager.h"
#include "game/scenes/MainLoopShared.h"
#include "game/scenes/SceneRequests.h"
#include "game/values/ControlId.h"

QuitGameScene::QuitGameScene() : DialogScene(SceneId::QuitGame)
{
    DescNames.push_back("common2");
    DescNames.push_back("quitgame");
    LayoutName = "scene_quitgame";
}

QuitGameScene& TheQuitGameScene()
{
    // Built on the first call and kept until the program ends, so a pointer to the scene stays
    // valid between openings.
    static QuitGameScene scene;
    return scene;
}

void QuitGameScene::LayOutButtons(bool create)
{
    const Engine::Point none;
    // Buttons are created only when the caller asks for it. The placing, texturing and labelling
    // below run on every call, so a repeated layout reuses the same buttons.
    if (create)
    {
        CloseButton =
            CreateButton(ControlId::Close, DialogNames::Close, DialogNames::CloseHl, "", none);
        YesButton =
            CreateButtonWithText(ControlId::Yes, QuitNames::Yes, QuitNames::YesHl, "", none);
        NoButton = CreateButtonWithText(ControlId::No, QuitNames::No, QuitNames::NoHl, "", none);
    }
    PlaceButton(CloseButton, DialogNames::Close, DialogNames::CloseHl, none);
    PlaceButton(YesButton, QuitNames::Yes, QuitNames::YesHl, none);
    PlaceButton(NoButton, QuitNames::No, QuitNames::NoHl, none);
    SetButtonTextures(YesButton, DialogNames::Green, DialogNames::GreenHl);
    SetButtonTextures(NoButton, DialogNames::Green, DialogNames::GreenHl);
    SetButtonLabelFromKey(YesButton, "quitgame_yes", QuitNames::YesText, QuitNames::YesHlText, 0,
                          none);
    SetButtonLabelFromKey(NoButton, "quitgame_no", QuitNames::NoText, QuitNames::NoHlText, 0, none);
}

void QuitGameScene::Draw(const float*)
{
    DrawControl(DialogNames::MountMedium);
    DrawControl(DialogNames::MountRibbon);
    DrawTextFitted(Engine::StringTable::Get("quitgame_header"), DialogNames::Header, true, false);
    DrawTextFitted(Engine::StringTable::Get("quitgame_question"), QuitNames::Question, true, false);
    GUIButtonManager::DrawSceneControls(this, 0);
}

bool QuitGameScene::OnButton(GUIElement* clicked)
{
    // Without this test a null click would equal YesButton once ForgetButtons has cleared it, and
    // the game would quit.
    if (clicked == nullptr)
    {
        return false;
    }
    if (clicked == YesButton)
    {
        // The same way out as closing the window: all sound paused, the quit posted.
        SceneRequests::Current().Quit();
    }
    else if (clicked == NoButton)
    {
        OnBack();
    }
    return false;
}

void QuitGameScene::ForgetButtons()
{
    YesButton = nullptr;
    NoButton = nullptr;
}
