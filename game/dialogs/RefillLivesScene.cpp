/*
 * Shows the player's lives with the time to the next one, and sells a refill to the maximum for
 * diamonds. A click goes from OnButton to Refill, which hands BuyWithDiamonds a purchase with a
 * callback that grants the lives, and returns to the parent scene on success. The ad host reaches
 * the scene by a second path, through the handlers set in ConnectVideoHandlers; these act only
 * while the scene is current and VideoRequested is set. Lives are read from and written to
 * Settings::Money directly, so the header, the number and the purchase all work on the same value.
 */
#include "game/dialogs/RefillLivesScene.h"

#include "Engine/Core/StringUtils.h"
#include "Engine/Fonts/Font.h"
#include "Engine/Services/Facebook.h"
#include "Engine/Services/Network.h"
#include "Engine/Strings/StringTable.h"
#include "game/dialogs/DialogNames.h"
#include "game/dialogs/MessagesScene.h"
#include "game/dialogs/StoreDialogNames.h"
#include "game/profile/Analytics.h"
#include "game/profile/AnalyticsCodes.h"
#include "game/profile/AnalyticsListener.h"
#include "game/profile/GameAdHost.h"
#include "game/profile/LivesRefillTimer.h"
#include "game/profile/Settings.h"
#include "game/profile/Statistics.h"
#include "game/scenes/ButtonWithNonUniformText.h"
#include "game/scenes/GUIButtonManager.h"
#include "game/scenes/ResourceBar.h"
#include "game/scenes/SceneManager.h"
#include "game/values/ControlId.h"
#include "game/values/GameplaySettings.h"

#include <algorithm>

namespace N = RefillNames;

namespace
{

// The reason the refill's lives carry in their resource-gained event.
constexpr int kRefillGainReason = 7;

} // namespace

// The scene registers itself here, so RefillLivesDialog is set only once TheRefillLivesScene has
// been called for the first time.
RefillLivesScene::RefillLivesScene()
    : DialogScene(SceneId::RefillLives, Placement::BelowDiamondsBar)
{
    // The resource bar's button opens this dialog.
    RefillLivesDialog = this;
    DescNames.push_back("common2");
    DescNames.push_back("refilllives");
    DescNames.push_back("resources");
    LayoutName = N::Skeleton;
    WantsDiamondsBar = true;
    WantsLivesBar = true;
}

RefillLivesScene& TheRefillLivesScene()
{
    static RefillLivesScene scene;
    return scene;
}

// The handlers capture nothing and fetch the scene when they are called. Both tables are indexed
// by the placement number, so a later assignment to the same index replaces these.
void RefillLivesScene::ConnectVideoHandlers()
{
    GameAdHost& host = TheGameAdHost();
    host.RewardHandlers[kVideoPlacement] = [] { TheRefillLivesScene().OnVideoReward(); };
    host.FailureHandlers[kVideoPlacement] = [] { TheRefillLivesScene().OnVideoFailed(); };
}

void RefillLivesScene::LayOutButtons(bool create)
{
    const Engine::Point none;
    if (create)
    {
        CloseButton =
            CreateButton(ControlId::Close, DialogNames::Close, DialogNames::CloseHl, "", none);
        RefillButton =
            CreateButtonWithText(ControlId::RefillLives, N::Refill, N::RefillHl, "", none);
    }
    PlaceButton(CloseButton, DialogNames::Close, DialogNames::CloseHl, none);
    PlaceButton(RefillButton, N::Refill, N::RefillHl, none);
    SetButtonTextures(RefillButton, DialogNames::Green, DialogNames::GreenHl);
    SetButtonLabelFromKey(RefillButton, "refill_buy", N::RefillText, N::RefillHlText, 0, none);
    // The price is the button's second label, at index 1 beside the text at index 0. It comes from
    // the same setting that Refill charges, so the two cannot differ.
    SetButtonLabel(RefillButton,
                   Engine::StringToWide(std::to_string(GameplaySettings::LivesFullRefillPrice)),
                   N::Price, N::PriceHl, 1, none);
    CreateResourceButtons();
}

void RefillLivesScene::CreateFacebookButton()
{
    const Engine::Point none;
    // SocialButton is held as a more general type, and the cast gives null both for a missing
    // button and for one of another kind. A button is created only while ControlsCreated is false;
    // later calls just place and label the one that exists.
    auto* button = dynamic_cast<ButtonWithNonUniformText*>(SocialButton);
    if (!ControlsCreated && button == nullptr)
    {
        button = CreateButtonWithText(ControlId::Facebook, N::Social, N::SocialHl, "", none);
        SocialButton = button;
    }
    if (button == nullptr)
    {
        return;
    }
    PlaceButton(button, N::Social, N::SocialHl, none);
    SetButtonTextures(button, N::Blue, N::BlueHl);
    SetButtonLabelFromKey(button, "refill_ask", N::SocialText, N::SocialHlText, 0, none);
}

void RefillLivesScene::Update()
{
    DialogScene::Update();
    HideFacebookButton();
    UpdateResourceButtons();
    // Has to stay after HideFacebookButton: an existing social button ends each update visible,
    // whatever the calls above did to it.
    if (SocialButton != nullptr)
    {
        SocialButton->Visible = true;
    }
}

int32_t RefillLivesScene::SecondsToNextLife()
{
    const LivesRefillTimer& timer = TheLivesRefillTimer();
    if (timer.Time <= 0)
    {
        return 0;
    }
    // Time is the moment the running refill began, and the life is due LivesRefillTime later. With
    // Time 1000, a refill time of 1800 and Now at 1600, the result is 1000 + 1800 - 1600 = 1200
    // seconds.
    return static_cast<int32_t>(timer.Time + GameplaySettings::LivesRefillTime - timer.Now);
}

std::u16string RefillLivesScene::HeaderText()
{
    return Engine::StringTable::Get(Settings::Money[Settings::LivesPurse] > 0
                                        ? "refill_header_refilllives"
                                        : "refill_header_outoflives");
}

std::u16string RefillLivesScene::TimerText()
{
    std::u16string text;
    Engine::FormatSeconds(SecondsToNextLife(), text);
    return text;
}

void RefillLivesScene::Draw(const float*)
{
    DrawControl(DialogNames::MountMedium);
    DrawControl(DialogNames::MountRibbon);
    const int32_t lives = Settings::Money[Settings::LivesPurse];
    DrawTextFitted(HeaderText(), DialogNames::Header, true, false);
    for (const char* decoration : N::Decorations)
    {
        DrawTextureAt(decoration, LayoutAnimation, LayoutOffset, nullptr);
    }
    DrawControl(N::Heart);
    DrawControl(N::Plus);
    DrawTextFitted(Engine::StringToWide(std::to_string(lives)), N::Lives, true, true);
    DrawTimer();
    // Drawn also while another dialog lies over this one.
    ResourceBar::Draw(false, this, false);
    GUIButtonManager::DrawSceneControls(this, 0);
    // Drawn after the controls, so the diamond beside the price is not hidden by the refill
    // button. The social sign below follows the same order, and only with a visible button.
    DrawControlColored(N::DiamondPicture, N::Diamond);
    if (SocialButton != nullptr && SocialButton->Visible)
    {
        DrawControlColored(N::SocialPicture, N::SocialSign);
    }
}

// Scaled for "00:00", so the text keeps its size as the digits change.
void RefillLivesScene::DrawTimer()
{
    Engine::Font* font = ApplyControlTextStyle(1.0f, N::Timer, false);
    if (font == nullptr)
    {
        return;
    }
    const Engine::Rect rect = GetControlRect(N::Timer);
    const float scale = FitTextScale(u"00:00", rect);
    // Written as a negated comparison so that a NaN scale is turned away too; a plain test for
    // scale <= 0 would let it through.
    if (!(scale > 0.0f))
    {
        return;
    }
    // The text starts at the left edge of the rect and sits at its middle height: a rect from
    // (100, 40) to (200, 80) gives the point (100, 60).
    font->DrawText(TimerText(), {rect.x0, (rect.y0 + rect.y1) * 0.5f}, scale, scale, false, true,
                   false);
}

bool RefillLivesScene::OnButton(GUIElement* clicked)
{
    // Needed because the button pointers may be null themselves: after ForgetButtons a null click
    // would equal RefillButton and start a purchase.
    if (clicked == nullptr)
    {
        return false;
    }
    if (clicked == RefillButton)
    {
        Refill();
        // The switch to the parent or the shop is applied later: the buttons stay until then.
        return false;
    }
    if (clicked == SocialButton)
    {
        AskFriends();
    }
    return false;
}

void RefillLivesScene::Refill()
{
    const int32_t max = GameplaySettings::LivesMaxValue;
    // Lives that filled up while the dialog was open are not paid for again.
    if (Settings::Money[Settings::LivesPurse] >= max)
    {
        SceneManager::SwitchTo(Parent);
        return;
    }
    DiamondPurchase purchase;
    purchase.Price = GameplaySettings::LivesFullRefillPrice;
    purchase.Kind = static_cast<int>(SpendPlace::RefillLives);
    purchase.Item = 0;
    // The missing lives are counted when the grant runs, not at the click, so a life gained in
    // between is not added twice. With a maximum of 5 and 2 lives, added is 3, and both the purse
    // and the earned statistics rise by 3.
    purchase.GrantFirst = [max]
    {
        int32_t& lives = Settings::Money[Settings::LivesPurse];
        const int32_t added = max - lives;
        if (added > 0)
        {
            lives = max;
            TheStatistics().MoneyEarned[Settings::LivesPurse] += added;
        }
        Analytics::OnResourceGained(Settings::LivesPurse, added, kRefillGainReason,
                                    GetCurrentLevelId());
    };
    // Only a completed purchase returns to the parent; otherwise this function requests no switch
    // of its own.
    if (BuyWithDiamonds(purchase))
    {
        SceneManager::SwitchTo(Parent);
    }
}

// Offline the click does nothing. A logged-in player gets the messages dialog on its ask tab,
// opened with this dialog's own parent as its parent. Anyone else only gets the login, and has to
// click again afterwards to reach the messages.
void RefillLivesScene::AskFriends()
{
    if (!Engine::Network::CheckAvailable())
    {
        return;
    }
    if (Engine::IsSocialLoggedIn())
    {
        MessagesScene& messages = TheMessagesScene();
        messages.Tab = MessagesScene::AskTab;
        SceneManager::OpenDialog(&messages, Parent);
        return;
    }
    Engine::Facebook* social = Engine::Facebook::Instance();
    if (social != nullptr && social->Impl)
    {
        social->Impl->LogIn();
    }
}

void RefillLivesScene::OnVideoReward()
{
    if (SceneManager::CurrentScene != this || !VideoRequested)
    {
        return;
    }
    // Cleared before the life is given, so a second report for the same request stops at the test
    // above.
    VideoRequested = false;
    Settings::Money[Settings::LivesPurse] += 1;
    TheStatistics().MoneyEarned[Settings::LivesPurse] += 1;
    const LevelId level = GetCurrentLevelId();
    Analytics::OnResourceGained(Settings::LivesPurse, 1, static_cast<int>(GainReason::Video),
                                level);
    TheLivesRefillTimer().Refill();
    // The dialog closes itself only when the new life reaches the maximum: with a maximum of 5,
    // going from 4 to 5 closes it, while going from 2 to 3 leaves it open.
    if (Settings::Money[Settings::LivesPurse] >= GameplaySettings::LivesMaxValue)
    {
        SceneManager::SwitchTo(Parent);
    }
    Analytics::ForEachListener([&](AnalyticsListener& listener)
                               { listener.OnVideoAdCompleted(level, kVideoPlacement); });
}

void RefillLivesScene::OnVideoFailed()
{
    if (SceneManager::CurrentScene != this || !VideoRequested)
    {
        return;
    }
    VideoRequested = false;
    const LevelId level = GetCurrentLevelId();
    Analytics::ForEachListener([&](AnalyticsListener& listener)
                               { listener.OnVideoAdFailed(level, kVideoPlacement); });
}

// SocialButton is cleared along with the dialog's own button, so CreateFacebookButton finds no
// stale pointer and can create a new one.
void RefillLivesScene::ForgetButtons()
{
    RefillButton = nullptr;
    SocialButton = nullptr;
}
