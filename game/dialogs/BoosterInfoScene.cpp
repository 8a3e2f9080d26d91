/*
 * Presents the booster that BoosterType names and sells it for diamonds. Show turns the price
 * settings into Options, LayOutButtons gives the first two a button each if the booster is
 * unlocked, and OnButton finds the clicked option and passes it to Buy, which goes back once the
 * purchase succeeds. BoosterType must be set before Show, since the options are built there and
 * later calls read both together. Update watches the refill timer and goes back when it stops.
 * ForgetButtons clears the button pointers but keeps the options, which the next Show rebuilds.
 */
#include "game/dialogs/BoosterInfoScene.h"

#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Core/StringUtils.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Strings/StringTable.h"
#include "game/board/LevelDesc.h"
#include "game/dialogs/BoosterKeys.h"
#include "game/dialogs/DialogNames.h"
#include "game/dialogs/StoreDialogNames.h"
#include "game/profile/Analytics.h"
#include "game/profile/AnalyticsCodes.h"
#include "game/profile/BoosterHost.h"
#include "game/profile/BoosterSlot.h"
#include "game/profile/Settings.h"
#include "game/scenes/ButtonWithNonUniformText.h"
#include "game/scenes/GUIButtonManager.h"
#include "game/scenes/GameTextures.h"
#include "game/values/ControlId.h"
#include "game/values/GameplaySettings.h"

#include <algorithm>

namespace N = BoosterInfoNames;

namespace
{

// The booster that has a text and a picture of its own on a timed level.
constexpr int kMovesBooster = 1;
// Locked boosters with an id below this get the "booster_locked" notice, the others
// "action_locked".
constexpr int kFirstAction = 3;

std::string Numbered(const char* stem, size_t number)
{
    return stem + std::to_string(number);
}

// An index past the end counts as 0, so settings lists may be shorter than the booster range. A
// negative number cast to size_t becomes huge and ends up here as well.
int EntryOf(const std::vector<int32_t>& list, size_t index)
{
    return index < list.size() ? list[index] : 0;
}

// Guards the arrays indexed by booster id; BoosterType starts at -1, which fails this test.
bool ValidType(int type)
{
    return type >= 0 && type < BoosterHost::BoosterCount;
}

void DrawQuad(Engine::Texture* texture, const Engine::Rect& rect, const Engine::Color& tint)
{
    if (texture == nullptr)
    {
        return;
    }
    Engine::Graphics::BindTexture(texture);
    // DrawRect takes a centre and a size, so the corners are converted: (10, 20) to (50, 80)
    // becomes centre (30, 50) and size 40 by 60.
    Engine::Graphics::DrawRect({(rect.x0 + rect.x1) * 0.5f, (rect.y0 + rect.y1) * 0.5f},
                               {rect.x1 - rect.x0, rect.y1 - rect.y0}, {0.0f, 0.0f, 1.0f, 1.0f},
                               tint);
}

} // namespace

BoosterInfoScene::BoosterInfoScene()
    : DialogScene(SceneId::BoosterInfo, Placement::BelowDiamondsBar)
{
    DescNames.push_back("common2");
    DescNames.push_back("boosterinfo");
    DescNames.push_back("resources");
    LayoutName = N::Skeleton;
    WantsDiamondsBar = true;
}

BoosterInfoScene& TheBoosterInfoScene()
{
    static BoosterInfoScene scene;
    return scene;
}

bool BoosterInfoScene::RefillRuns() const
{
    const BoosterSlot* slot = BoosterHost::Find(BoosterType);
    return ValidType(BoosterType) && slot != nullptr && slot->RefillTimer.Time > 0;
}

// The options are cleared first because BuildOptions only appends, and they are ready before the
// shared Show runs. RefillWasRunning starts out true and may be left over from another booster, so
// it is set here; otherwise a booster without a running refill could make Update go back at once.
void BoosterInfoScene::Show()
{
    Options.clear();
    BuildOptions();
    DialogScene::Show();
    RefillWasRunning = RefillRuns();
}

void BoosterInfoScene::BuildOptions()
{
    if (!BoosterHost::IsUnlocked(BoosterType))
    {
        // A missing entry sells the unlock for nothing rather than reading past the list.
        const int price = ValidType(BoosterType)
                              ? EntryOf(GameplaySettings::BoosterEarlyUnlockPrice,
                                        static_cast<size_t>(BoosterType))
                              : 0;
        Options.push_back({price, 1, nullptr});
        return;
    }
    // The price and number lists hold n entries in a row for each booster: with n = 2, booster 3
    // reads entries 6 and 7. If n is above kMaxOptions, the further options are stored but neither
    // drawn nor given a button.
    const int n = GameplaySettings::BoosterOfferNumber;
    for (int i = 0; i < n; ++i)
    {
        const size_t entry = static_cast<size_t>(BoosterType * n + i);
        Options.push_back({EntryOf(GameplaySettings::BoosterPrice, entry),
                           EntryOf(GameplaySettings::BoosterNumberToBuy, entry), nullptr});
    }
}

void BoosterInfoScene::GetTexts(std::u16string& title, std::u16string& description) const
{
    // Cleared up front so that the early return leaves both empty instead of holding the caller's
    // old text.
    title.clear();
    description.clear();
    if (!ValidType(BoosterType))
    {
        return;
    }
    // On a timed level booster 1 gives moves no meaning, so its suffix goes after the whole key:
    // the "_name" or "_desc" ending comes first, then the time suffix.
    const std::string suffix =
        BoosterType == kMovesBooster && TheLevelDesc.IsTimed() ? N::TimeSuffix : "";
    const size_t type = static_cast<size_t>(BoosterType);
    title = Engine::StringTable::Get(BoosterNameKeys[type] + suffix);
    description = Engine::StringTable::Get(BoosterDescKeys[type] + suffix);
}

void BoosterInfoScene::LayOutButtons(bool create)
{
    const Engine::Point none;
    if (create)
    {
        CloseButton =
            CreateButton(ControlId::Close, DialogNames::Close, DialogNames::CloseHl, "", none);
    }
    PlaceButton(CloseButton, DialogNames::Close, DialogNames::CloseHl, none);
    // A locked booster's option keeps a null button, which OnButton skips when it looks for the
    // clicked one.
    if (BoosterHost::IsUnlocked(BoosterType))
    {
        for (size_t k = 0; k < std::min(Options.size(), kMaxOptions); ++k)
        {
            CreateOptionButton(k);
        }
    }
    CreateResourceButtons();
}

// Index 0 uses the first pair of layout controls and any other index the second, while both
// buttons share the first pair's textures. The price label is numbered from 1, so k = 0 takes the
// stem followed by "1".
void BoosterInfoScene::CreateOptionButton(size_t k)
{
    const Engine::Point none;
    const std::string normal = k == 0 ? N::Buy1 : N::Buy2;
    const std::string pressed = k == 0 ? N::Buy1Hl : N::Buy2Hl;
    BoosterOption& option = Options[k];
    // A button is made only during the first creation of the controls. Later calls find the
    // pointer set and just place and label the button again; if it is still null, there is nothing
    // to place.
    if (!ControlsCreated && option.BuyButton == nullptr)
    {
        option.BuyButton = CreateButtonWithText(ControlId::BoosterInfo, normal, pressed, "", none);
    }
    if (option.BuyButton == nullptr)
    {
        return;
    }
    PlaceButton(option.BuyButton, normal, pressed, none);
    SetButtonTextures(option.BuyButton, N::Buy1, N::Buy1Hl);
    const std::string price = Numbered(N::BuyPrice, k + 1);
    SetButtonLabel(option.BuyButton, Engine::StringToWide(std::to_string(option.Price)), price,
                   price + "_hl", 0, none);
}

void BoosterInfoScene::Update()
{
    DialogScene::Update();
    const bool running = RefillRuns();
    // The booster refilled while the dialog was open.
    if (RefillWasRunning && !running)
    {
        OnBack();
    }
    RefillWasRunning = running;
    UpdateResourceButtons();
}

// Picks one of four pictures: the level's kind chooses between the timed and the ordinary pair,
// and the booster's state between grey and coloured. A locked booster is grey whatever withRefill
// says. With withRefill the grey icon goes down first and the coloured one is drawn over it as a
// pie slice.
void BoosterInfoScene::DrawBoosterIcon(int type, const Engine::Rect& rect,
                                       const Engine::Color& tint, bool withRefill) const
{
    GameTextures::LoadBoosterTextures();
    // The texture sets are checked apart from the booster range, since their number need not match
    // it.
    if (!ValidType(type) || static_cast<size_t>(type) >= GameTextures::BoosterTextureSets.size())
    {
        return;
    }
    const BoosterTextureSet& set = GameTextures::BoosterTextureSets[static_cast<size_t>(type)];
    const bool time = TheLevelDesc.IsTimed();
    Engine::Texture* plain = time ? set.time : set.plain;
    Engine::Texture* grey = time ? set.timeGrey : set.grey;
    if (!BoosterHost::IsUnlocked(type))
    {
        DrawQuad(grey, rect, tint);
        return;
    }
    if (!withRefill)
    {
        DrawQuad(plain, rect, tint);
        return;
    }
    DrawQuad(grey, rect, tint);
    if (plain != nullptr)
    {
        // The icon fills as the refill proceeds.
        Engine::Graphics::BindTexture(plain);
        Engine::Graphics::DrawPie(BoosterHost::GetTimeLeftFraction(type), rect, true,
                                  {0.0f, 0.0f, 1.0f, 1.0f}, tint);
    }
}

void BoosterInfoScene::DrawOption(size_t k)
{
    const std::string booster = Numbered(N::Booster, k + 1);
    DrawControlColored(N::Glow, booster + "_glow");
    // White stays in force when there is no layout animation; otherwise the slot's colour is
    // applied, so the icon follows the animation's tinting.
    Engine::Color tint = Engine::ColorWhite;
    if (LayoutAnimation != nullptr)
    {
        LayoutAnimation->GetSlotColor(tint, booster);
    }
    DrawBoosterIcon(BoosterType, GetControlRect(booster), tint, false);
    DrawTextFitted(Engine::StringToWide("x" + std::to_string(Options[k].Number)),
                   Numbered(N::Number, k + 1), true, false);
}

void BoosterInfoScene::Draw(const float*)
{
    DrawControl(DialogNames::MountMedium);
    DrawControl(DialogNames::MountRibbon);
    std::u16string title;
    std::u16string description;
    GetTexts(title, description);
    DrawTextFitted(title, DialogNames::Header, true, false);
    DrawControlColored(N::CharacterField, N::CharacterPlace);
    DrawTextFitted(description, N::Desc, false, false);
    DrawControl(N::Glow);
    Engine::Color tint = Engine::ColorWhite;
    if (LayoutAnimation != nullptr)
    {
        LayoutAnimation->GetSlotColor(tint, N::Booster);
    }
    DrawBoosterIcon(BoosterType, GetControlRect(N::Booster), tint, true);
    // Same limit as in LayOutButtons, so an option is never drawn without a place in the layout.
    for (size_t k = 0; k < std::min(Options.size(), kMaxOptions); ++k)
    {
        DrawOption(k);
    }
    const bool unlocked = BoosterHost::IsUnlocked(BoosterType);
    // An unlocked booster whose refill is not running shows neither the time nor a notice.
    if (unlocked && RefillRuns())
    {
        std::u16string left;
        Engine::FormatSeconds(BoosterHost::GetTimeLeft(BoosterType), left);
        DrawTextFitted(left, N::Refill, true, false);
    }
    else if (!unlocked)
    {
        DrawTextFitted(Engine::StringTable::Get(BoosterType < kFirstAction ? "booster_locked"
                                                                           : "action_locked"),
                       N::Unlock, true, false);
    }
    DrawResourceBar();
    GUIButtonManager::DrawSceneControls(this, 0);
    // Drawn after the buttons so that the diamonds lie on top of them.
    if (unlocked)
    {
        DrawControlColored(N::DiamondPicture, Numbered(N::Diamond, 1));
        DrawControlColored(N::DiamondPicture, Numbered(N::Diamond, 2));
    }
}

bool BoosterInfoScene::OnButton(GUIElement* clicked)
{
    if (clicked == nullptr)
    {
        return false;
    }
    // Options without a button are passed over; the clicked pointer is compared, not the control
    // id, which both buy buttons share.
    const auto option = std::find_if(Options.begin(), Options.end(),
                                     [&](const BoosterOption& o)
                                     { return o.BuyButton != nullptr && o.BuyButton == clicked; });
    if (option != Options.end())
    {
        Buy(*option);
    }
    return false;
}

// The booster and the amount are copied into locals and captured by value, so the two grant steps
// depend on neither this scene nor the option when they run. If the purchase does not go through,
// the dialog stays open.
void BoosterInfoScene::Buy(const BoosterOption& option)
{
    const int type = BoosterType;
    const int number = option.Number;
    DiamondPurchase purchase;
    purchase.Price = option.Price;
    purchase.Kind = static_cast<int>(SpendPlace::Booster);
    purchase.Item = type;
    purchase.GrantFirst = [type]
    {
        BoosterSlot* slot = BoosterHost::Find(type);
        // The unlock is marked as bought only for a booster that is still locked; buying more of
        // an unlocked one leaves the flag alone.
        if (slot != nullptr && !BoosterHost::IsUnlocked(type))
        {
            slot->BoughtUnlock = true;
        }
    };
    purchase.GrantAfter = [type, number]
    {
        BoosterHost::Add(type, number);
        Analytics::OnBoosterGained(type, number, static_cast<int>(GainReason::Buy),
                                   GetCurrentLevelId());
    };
    if (BuyWithDiamonds(purchase))
    {
        OnBack();
    }
}

void BoosterInfoScene::ForgetButtons()
{
    // The pointers must not outlive the buttons, which the GUI registry owns. A null pointer is
    // also what lets CreateOptionButton make a new one.
    for (BoosterOption& option : Options)
    {
        option.BuyButton = nullptr;
    }
}
