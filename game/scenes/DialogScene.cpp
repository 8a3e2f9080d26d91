/*
 * Gives dialogs their shared behaviour: handling a release, creating and dropping buttons, placing
 * the layout, paying with diamonds and switching sound. Derived dialogs fill in the virtual hooks,
 * whose defaults here do nothing or allow closing by a touch outside. Buttons live in
 * GUIButtonManager and the dialog holds plain pointers to them, so destroying the controls must
 * also forget those pointers.
 */
#include "game/scenes/DialogScene.h"

#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Sound/SoundHost.h"
#include "game/profile/Analytics.h"
#include "game/profile/Settings.h"
#include "game/scenes/Button.h"
#include "game/scenes/GUIButtonManager.h"
#include "game/scenes/ResourceBar.h"
#include "game/scenes/SceneManager.h"

DialogScene::DialogScene(int sceneId, Placement placement)
    : BaseScene(sceneId), placement_(placement)
{
}

bool DialogScene::OnBack()
{
    SceneManager::SwitchTo(Parent);
    return true;
}

void DialogScene::OnTouchUp(float x, float y)
{
    GUIElement* clicked = GUIButtonManager::Release(x, y);
    if (HandleResourceButtons(clicked))
    {
        return;
    }
    if (OnButton(clicked))
    {
        return;
    }
    if (clicked != nullptr && clicked == CloseButton)
    {
        OnBack();
    }
    if (ClosesOnTouchOutside())
    {
        CloseOnTouchOutside({x, y});
    }
}

void DialogScene::CreateControls()
{
    if (LiesUnderCurrentScene())
    {
        return;
    }
    // The flag asks for creation only while no controls exist; DestroyControls resets it, so the
    // next call asks again.
    LayOutButtons(!ControlsCreated);
}

void DialogScene::DestroyControls()
{
    GUIButtonManager::DestroySceneControls(this);
    ForgetButtons();
    // These pointers must be cleared because the queued elements are freed later.
    // CreateResourceButtons also makes an add button only where its pointer is null.
    CloseButton = nullptr;
    AddDiamondsButton = nullptr;
    AddLifeButton = nullptr;
    ControlsCreated = false;
}

Engine::Point DialogScene::GetCenter()
{
    if (placement_ == Placement::Screen)
    {
        return BaseScene::GetCenter();
    }
    const float bar = DiamondsBarBottom();
    // Centres the layout in the space left by the bar: with a screen height of 1000 and a bar edge
    // at 200, y is 800 * 0.5 + 200 = 600.
    return {Engine::Graphics::ScreenWidth * 0.5f,
            (Engine::Graphics::ScreenHeight - bar) * 0.5f + bar};
}

float DialogScene::GetLayoutScale()
{
    return LayoutScaleBelow(placement_ == Placement::Screen ? 0.0f : DiamondsBarBottom());
}

float DialogScene::DiamondsBarBottom()
{
    if (ResourceBar::DiamondsMount == nullptr)
    {
        return 0.0f;
    }
    Engine::Rect bounds;
    ResourceBar::DiamondsMount->GetSlotRect(bounds, "rect_res_bounds", GetDiamondsBarOffset());
    return bounds.y1;
}

bool DialogScene::BuyWithDiamonds(const DiamondPurchase& purchase)
{
    // Both purses are widened to 64 bits before the addition, so two large balances cannot
    // overflow the sum.
    const int64_t purses = static_cast<int64_t>(Settings::Money[Settings::DiamondsPurse]) +
                           static_cast<int64_t>(Settings::Money[Settings::SecondDiamondsPurse]);
    if (purses < purchase.Price)
    {
        // Nothing is remembered: back from the shop the player presses again.
        SceneManager::OpenDialog(ShopDialog, this);
        return false;
    }
    // Either grant may be empty, and calling an empty std::function throws, hence the test before
    // each.
    if (purchase.GrantFirst)
    {
        purchase.GrantFirst();
    }
    int32_t fromPurse0 = 0;
    int32_t fromPurse1 = 0;
    Settings::SpendDiamonds(purchase.Price, fromPurse0, fromPurse1);
    // Captures by reference, so it must run after SpendDiamonds has filled in how much came from
    // each purse. SaveBeforeReport decides which of the two calls below runs; exactly one does.
    const auto report = [&]
    {
        Analytics::OnCurrencySpent(fromPurse0, fromPurse1, purchase.Kind, purchase.Item,
                                   GetCurrentLevelId());
    };
    if (!purchase.SaveBeforeReport)
    {
        report();
    }
    if (purchase.GrantAfter)
    {
        purchase.GrantAfter();
    }
    Settings::Save();
    if (purchase.SaveBeforeReport)
    {
        report();
    }
    return true;
}

void DialogScene::DrawResourceBar()
{
    if (!LiesUnderCurrentScene())
    {
        ResourceBar::Draw(false, this, false);
    }
}

void DialogScene::LayOutButtons(bool)
{
}

bool DialogScene::OnButton(GUIElement*)
{
    return false;
}

void DialogScene::ForgetButtons()
{
}

bool DialogScene::ClosesOnTouchOutside() const
{
    return true;
}

void DialogScene::ToggleSound(Button* toggle)
{
    Settings::Sound = !Settings::Sound;
    Settings::Save();
    SoundHost::SoundEnabled = Settings::Sound;
    if (!Settings::Sound)
    {
        // Clearing the flag is followed by an explicit stop for sounds that are already playing.
        SoundHost::StopAllSounds();
    }
    SetSoundButtonTextures(toggle);
}

void DialogScene::ToggleMusic(Button* toggle)
{
    Settings::Music = !Settings::Music;
    Settings::Save();
    SoundHost::SetMusicEnabled(Settings::Music);
    SetMusicButtonTextures(toggle);
}
