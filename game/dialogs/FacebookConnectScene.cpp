/*
 * Shows the connect invitation and starts the login when its social button is pressed. The close
 * button comes with the normal layout, while the social button waits for CreateFacebookButton;
 * until then SocialButton is null, which is why the update, click and draw code test it.
 */
#include "game/dialogs/FacebookConnectScene.h"

#include "Engine/Core/NumberText.h"
#include "Engine/Core/StringUtils.h"
#include "Engine/Services/Facebook.h"
#include "Engine/Services/Network.h"
#include "Engine/Strings/StringTable.h"
#include "game/dialogs/DialogNames.h"
#include "game/dialogs/DialogText.h"
#include "game/scenes/ButtonWithNonUniformText.h"
#include "game/scenes/GUIButtonManager.h"
#include "game/values/ControlId.h"
#include "game/values/GameplaySettings.h"

using namespace ConnectNames;

FacebookConnectScene::FacebookConnectScene()
    : CharacterDialog(SceneId::FacebookConnect, Placement::BelowDiamondsBar,
                      AnimNames::FacebookConnectCharacters)
{
    // The files the controls below are looked up in, named without ".desc".
    DescNames.push_back("common2");
    DescNames.push_back("fbconnect");
    LayoutName = "scene_fbconnect";
    // The bars' animations start with the dialog; it draws no bar of its own.
    WantsDiamondsBar = true;
    WantsLivesBar = true;
}

FacebookConnectScene& TheFacebookConnectScene()
{
    // Built on the first call and kept until the program ends; the Dialogs table's lambda returns
    // this same object.
    static FacebookConnectScene scene;
    return scene;
}

void FacebookConnectScene::Update()
{
    DialogScene::Update();
    HideFacebookButton();
    if (SocialButton != nullptr)
    {
        // Set last, so the button is visible whatever the two calls above did to the flag.
        SocialButton->Visible = true;
    }
}

void FacebookConnectScene::LayOutButtons(bool create)
{
    const Engine::Point none;
    // Creation happens only when asked for, but placing runs on every call, so a new layout moves
    // the existing button.
    if (create)
    {
        CloseButton =
            CreateButton(ControlId::Close, "cmn_button_close", "cmn_button_close_hl", "", none);
    }
    PlaceButton(CloseButton, "cmn_button_close", "cmn_button_close_hl", none);
}

void FacebookConnectScene::CreateFacebookButton()
{
    const Engine::Point none;
    // Later calls reuse the button and only place and label it again, so no second one appears.
    if (SocialButton == nullptr)
    {
        SocialButton =
            CreateButtonWithText(ControlId::Facebook, SocialButtonRect, SocialButtonHl, "", none);
    }
    // Gives null for a null pointer as well as for a button of another type, and both leave before
    // the label is set.
    auto* button = dynamic_cast<ButtonWithNonUniformText*>(SocialButton);
    if (button == nullptr)
    {
        return;
    }
    PlaceButton(button, SocialButtonRect, SocialButtonHl, none);
    SetButtonTextures(button, "cmn_button_blue", "cmn_button_blue_hl");
    SetButtonLabel(button, Engine::StringTable::Get("fol_facebook"), SocialText, SocialHlText, 0,
                   none);
}

void FacebookConnectScene::ForgetButtons()
{
    // Makes the next CreateFacebookButton call create a new button; nothing is deleted here.
    SocialButton = nullptr;
}

bool FacebookConnectScene::OnButton(GUIElement* clicked)
{
    // The null test matters while no social button exists: a null click would otherwise equal the
    // null SocialButton.
    if (clicked == nullptr || clicked != SocialButton)
    {
        return false;
    }
    // Without a network the check tells the player so, and the dialog stays.
    if (Engine::Network::CheckAvailable())
    {
        Engine::Facebook* social = Engine::Facebook::Instance();
        if (social != nullptr && social->Impl)
        {
            social->Impl->LogIn();
        }
        // Closes the dialog once a login was asked for, without waiting for its result, and also
        // when there is no service to ask.
        OnBack();
    }
    return false;
}

void FacebookConnectScene::Draw(const float*)
{
    DrawControl("cmn_mount");
    DrawControl("cmn_mount_ribbon");
    DrawTextFitted(Engine::StringTable::Get("fbconnect_header"), "rect_header", true, false);
    DrawControl(Field);
    DrawCharacters();
    DrawControl(Tape);
    // The count comes from DescLines, so DescTexts needs at least as many entries.
    DrawLinesAtOneScale(*this, DescTexts, DescLines, std::size(DescLines));
    DrawTextureAt("mini_ball", LayoutAnimation, LayoutOffset, nullptr);
    DrawTextCentred(
        *this, Engine::StringToWide(Engine::FormatDecimal(GameplaySettings::FacebookConnectReward)),
        DiamondsNumber);
    DrawControlColored(DiamondPicture, Diamond);
    GUIButtonManager::DrawSceneControls(this, 0);
    // The icon comes after the scene's controls so that it lies on top of the button.
    if (SocialButton != nullptr && SocialButton->Visible)
    {
        DrawControlColored("cmn_facebook", "rect_facebook");
    }
}
