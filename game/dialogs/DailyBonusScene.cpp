/*
 * Shows the calendar's records as cells and runs a claim from the press to the end of its
 * animation. Which buttons show and how a cell looks follow from the record states in
 * DailyBonuses, asked for again at each layout and each drawing. A press grants and saves the
 * reward at once; the end of the animation, or leaving earlier, then turns the claimed day into a
 * done one. RememberedCell ties the steps together: it names the cell that is drawn last, over the
 * cell button, and it stays on the claimed day while the animation plays.
 */
#include "game/dialogs/DailyBonusScene.h"

#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Core/StringUtils.h"
#include "Engine/Fonts/Font.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/TextureManager.h"
#include "Engine/Strings/StringTable.h"
#include "game/dialogs/DailyBonuses.h"
#include "game/dialogs/DialogNames.h"
#include "game/scenes/Button.h"
#include "game/scenes/ButtonWithNonUniformText.h"
#include "game/scenes/GUIButtonManager.h"
#include "game/scenes/GUIControl.h"
#include "game/scenes/GameTextures.h"
#include "game/scenes/SceneRects.h"
#include "game/values/ControlId.h"
#include "game/values/GameplaySettings.h"

#include <array>
#include <cstdio>

namespace
{
constexpr Engine::Rect kFullUV{0.0f, 0.0f, 1.0f, 1.0f};

std::string BonusRect(int day)
{
    return "rect_bonus" + std::to_string(day);
}

Engine::Point Minus(const Engine::Point& a, const Engine::Point& b)
{
    return {a.x - b.x, a.y - b.y};
}

Engine::Point Plus(const Engine::Point& a, const Engine::Point& b)
{
    return {a.x + b.x, a.y + b.y};
}

std::u16string Times(int32_t amount)
{
    return u"x" + Engine::StringToWide(std::to_string(amount));
}
} // namespace

DailyBonusScene::DailyBonusScene() : DialogScene(SceneId::DailyBonus)
{
    DescNames.push_back("common2");
    DescNames.push_back("dailybonus");
    LayoutName = "scene_dailybonus";
}

DailyBonusScene& TheDailyBonusScene()
{
    static DailyBonusScene scene;
    return scene;
}

void DailyBonusScene::Leave(bool returningToParent)
{
    // Left before the claim's animation ended: the day is done all the same, as after a restart.
    DailyBonuses::FinishClaim();
    BaseScene::Leave(returningToParent);
}

void DailyBonusScene::Show()
{
    const int available = DailyBonuses::FindFirst(DailyBonus::Available);
    // With no day available the record count stands in. It equals no position, so Draw's first
    // loop draws each cell and the pass for the remembered one is skipped.
    RememberedCell = available >= 0 ? available : static_cast<int>(DailyBonuses::List().size());
    followedAvailable_ = available;
    BaseScene::Show();
    if (CloseButton != nullptr)
    {
        CloseButton->Visible = available < 0;
    }
}

void DailyBonusScene::ForgetButtons()
{
    // Null is what the layout and the countdown test for before they use a button, so the pointers
    // are cleared together with the cell they belonged to.
    ClaimButton = nullptr;
    CellButton = nullptr;
    RememberedCell = -1;
}

void DailyBonusScene::FollowAvailableDay()
{
    const int available = DailyBonuses::FindFirst(DailyBonus::Available);
    // Right after a claim no day is available, so the remembered cell stays where it is and the
    // claimed day keeps its place on top. Claiming position 2 leaves RememberedCell at 2 and sets
    // followedAvailable_ to -1; if position 3 then becomes available, it differs from -1 and the
    // cell moves to 3.
    if (available >= 0 && available != followedAvailable_)
    {
        RememberedCell = available;
    }
    followedAvailable_ = available;
}

void DailyBonusScene::LayOutButtons(bool create)
{
    FollowAvailableDay();
    const bool available = DailyBonuses::FindFirst(DailyBonus::Available) >= 0;
    // The available day alone decides the suffix, as the one cell button serves whichever day that
    // is. The names are worked out on each call because the button can move from an ordinary day
    // to a big one.
    const std::string big = DailyBonuses::IsBigRewardAvailable() ? "_big" : "";
    const std::string cell = "mount_active" + big;
    const std::string cellPressed = "mount_active_hl" + big;
    const Engine::Point none;
    if (create)
    {
        CloseButton =
            CreateButton(ControlId::Close, "cmn_button_close", "cmn_button_close_hl", "", none);
        ClaimButton = CreateButtonWithText(ControlId::Claim, "rect_button_claim",
                                           "rect_button_claim_hl", "", none);
        CellButton = CreateButtonWithText(ControlId::ClaimOnField, cell, cellPressed, "", none);
    }
    PlaceButton(CloseButton, "cmn_button_close", "cmn_button_close_hl", none);
    PlaceButton(ClaimButton, "rect_button_claim", "rect_button_claim_hl", none);
    SetButtonTextures(ClaimButton, "cmn_button_green", "cmn_button_green_hl");
    SetButtonLabelFromKey(ClaimButton, "dailybonus_claim", "rect_button_claim_text",
                          "rect_button_claim_hl_text", 0, none);
    if (ClaimButton != nullptr)
    {
        ClaimButton->Visible = available;
    }
    if (CellButton != nullptr)
    {
        // A claim takes the day out of the available state, so the next layout hides this button
        // and the claim button. A day without a place in the layout can still be claimed with the
        // claim button.
        CellButton->Visible = available && HasCell(RememberedCell);
        if (CellButton->Visible)
        {
            // The button and its hit area move onto the available day's cell.
            PlaceButton(CellButton, cell, cellPressed, GetCellOffset(RememberedCell));
            SetButtonTextures(CellButton, cell, cellPressed);
        }
    }
}

void DailyBonusScene::Draw(const float*)
{
    DrawControl("cmn_mount");
    DrawControl("cmn_mount_ribbon");
    DrawTextFitted(Engine::StringTable::Get("dailybonus_header"), "rect_header", true, true);
    DrawCountdown();
    const int count = static_cast<int>(DailyBonuses::List().size());
    // The order sets what covers what: the other cells first, then the glow, then the buttons, and
    // the remembered cell last. Drawn any earlier, its reward and amount would lie under the cell
    // button.
    for (int i = 0; i < count; ++i)
    {
        if (i != RememberedCell)
        {
            DrawCell(i);
        }
    }
    if (DailyBonuses::FindFirst(DailyBonus::Available) >= 0 && HasCell(RememberedCell))
    {
        const bool big = DailyBonuses::IsBigDay(RememberedCell + 1);
        DrawControlOffset(big ? "mount_active_glow_big" : "mount_active_glow",
                          GetCellOffset(RememberedCell));
    }
    GUIButtonManager::DrawSceneControls(this, 0);
    if (RememberedCell >= 0 && RememberedCell < count)
    {
        DrawCell(RememberedCell);
    }
}

std::u16string DailyBonusScene::CountdownText(bool measure) const
{
    const bool claimShown = ClaimButton != nullptr && ClaimButton->Visible;
    // Nothing to count down to while no day waits.
    const bool scheduled = DailyBonuses::FindFirst(DailyBonus::Scheduled) >= 0;
    const int32_t seconds = DailyBonuses::SecondsToNext();
    // The test for a scheduled day is needed because SecondsToNext answers with a large positive
    // number when there is none, which would otherwise be shown as a real countdown.
    if (claimShown || !scheduled || seconds <= 0)
    {
        return u"";
    }
    std::u16string text = Engine::StringTable::Get("dailybonus_desc_complete");
    // The two characters of "%s" are replaced by the time; a text without them is shown as it
    // stands.
    const size_t at = text.find(u"%s");
    if (at != std::u16string::npos)
    {
        text.replace(at, 2, measure ? u"00:00:00" : FormatSeconds(seconds));
    }
    return text;
}

void DailyBonusScene::DrawCountdown()
{
    const std::u16string text = CountdownText(false);
    if (text.empty())
    {
        return;
    }
    Engine::Font* font = ApplyControlTextStyle(1.0f, "rect_desc", false);
    const Engine::Rect rect = GetControlRect("rect_desc");
    // Measured with the widest time, so the size stays while the digits change.
    const float scale = FitTextScale(CountdownText(true), rect);
    if (font != nullptr && scale > 0.0f)
    {
        font->DrawText(text, SceneRects::Centre(rect), scale, scale, true, true, false);
    }
}

bool DailyBonusScene::HasCell(int i) const
{
    return i >= 0 && FindControl(BonusRect(i + 1)) != nullptr;
}

Engine::Point DailyBonusScene::GetCellOffset(int i)
{
    if (!HasCell(i))
    {
        return {};
    }
    // With the centre of day 1 at (100, 200) and that of day 3 at (340, 200), position 2 gives
    // (240, 0). Position 0 gives zero.
    return Minus(SceneRects::Centre(GetControlRect(BonusRect(i + 1))),
                 SceneRects::Centre(GetControlRect(BonusRect(1))));
}

void DailyBonusScene::DrawReward(int32_t type, const Engine::Rect& rect)
{
    // The type comes from the settings or the save and may be any 32-bit number, so it is checked
    // before it indexes the picture array.
    if (type < 0 || type >= GameTextures::kDailyBonusCount)
    {
        return;
    }
    Engine::Texture* texture = GameTextures::DailyBonusTextures[static_cast<size_t>(type)];
    if (texture == nullptr)
    {
        return;
    }
    Engine::Graphics::BindTexture(texture);
    Engine::Graphics::DrawRect(SceneRects::Centre(rect), SceneRects::Size(rect), kFullUV,
                               Engine::ColorWhite);
}

void DailyBonusScene::DrawCell(int i)
{
    const std::vector<DailyBonus>& list = DailyBonuses::List();
    // Both tests are needed: the list and the layout are configured apart, so there may be more
    // records than places or more places than records.
    if (i < 0 || static_cast<size_t>(i) >= list.size() || !HasCell(i))
    {
        return;
    }
    const int day = i + 1;
    const DailyBonus record = list[static_cast<size_t>(i)];
    const bool big = DailyBonuses::IsBigDay(day);
    const std::string suffix = big ? "_big" : "";
    const bool raised =
        record.State == DailyBonus::Available || record.State == DailyBonus::Claimed;
    Engine::Point offset = GetCellOffset(i);

    // An available day gets no mount here, since the cell button's "mount_active" pictures serve
    // as its background. Claimed and done days share the completed mount, and any other state
    // falls to the assigned one.
    if (record.State == DailyBonus::Claimed || record.State == DailyBonus::Done)
    {
        DrawControlOffset("mount_complete" + suffix, offset);
    }
    else if (record.State != DailyBonus::Available)
    {
        DrawControlOffset("mount_assigned" + suffix, offset);
    }
    // The way from the day's own picture to its second one. It stays zero on an ordinary day,
    // where the second reward isn't drawn.
    Engine::Point bigOffset;
    if (big)
    {
        bigOffset = Minus(SceneRects::Centre(GetControlRect(BonusRect(day) + "_big")),
                          SceneRects::Centre(GetControlRect(BonusRect(day))));
    }
    // The sparkles come after the mount and before the reward, so the reward picture stays on top
    // of them. A big day gets them twice, once at each reward.
    if (record.State == DailyBonus::Claimed && State == StateActive)
    {
        const Engine::Point at = Plus(LayoutOffset, offset);
        DrawClaimEffect(at);
        if (big)
        {
            DrawClaimEffect(Plus(at, bigOffset));
        }
    }
    Engine::Rect reward;
    Engine::Rect second;
    // A raised cell borrows day 1's animated place and shifts it by the cell's offset, while a
    // resting cell uses the places laid out for its own day.
    if (raised)
    {
        reward = SceneRects::Moved(GetControlRect("rect_bonus1_ani"), offset);
        second = SceneRects::Moved(reward, bigOffset);
        // From here on the offset includes the lift of the raised cell, which the amount and the
        // plus sign need. The reward must be placed before this line, as its rectangle comes from
        // "rect_bonus1_ani" and takes the plain cell offset. If the active place is 20 above the
        // resting one, (240, 0) becomes (240, -20).
        offset = Plus(offset, Minus(SceneRects::Centre(GetControlRect("rect_bonus1_active")),
                                    SceneRects::Centre(GetControlRect(BonusRect(1)))));
    }
    else
    {
        reward = GetControlRect(BonusRect(day));
        second = GetControlRect(BonusRect(day) + "_big");
    }
    DrawReward(record.Type, reward);
    if (big)
    {
        DrawReward(DailyBonuses::BigRewardType(day), second);
    }
    if (record.State != DailyBonus::Done)
    {
        // The amount of a claimed day takes its place and style from a control of its own, apart
        // from the one used at rest; a done day shows no amount.
        const std::string number =
            record.State == DailyBonus::Claimed ? "rect_bonus_num_ani" : "rect_bonus_num";
        ApplyControlTextStyle(1.0f, number, true);
        const Engine::Point at = Plus(SceneRects::Centre(GetControlRect(number)), offset);
        DrawTextFittedAt(Times(record.Amount), number, at, true, true);
        if (big)
        {
            // Drawing a text ends its outline, so the style is set again.
            ApplyControlTextStyle(1.0f, number, true);
            DrawTextFittedAt(Times(GameplaySettings::GetDailyBonusBigRewardNum(day)), number,
                             Plus(at, bigOffset), true, true);
        }
    }
    if (big)
    {
        DrawControlOffset(record.State == DailyBonus::Claimed ? "plus_ani" : "plus", offset);
    }
}

void DailyBonusScene::DrawClaimEffect(const Engine::Point& point)
{
    Engine::Texture* circle = Engine::TextureManager::GetTexture("liquid_circle2.png");
    Engine::Texture* line = Engine::TextureManager::GetTexture("line_boom.png");
    Engine::Texture* dot = Engine::TextureManager::GetTexture("dot_boom.png");
    // The slots are drawn in the order listed, so later ones cover earlier ones. Numbered slots
    // share one picture per kind, and those with null pass no picture of their own.
    const std::pair<const char*, Engine::Texture*> slots[] = {
        {"magic_light", nullptr}, {"liquid_circle3", circle}, {"liquid_circle2", circle},
        {"line_boom5", line},     {"line_boom4", line},       {"line_boom3", line},
        {"line_boom2", line},     {"line_boom1", line},       {"gradient_glow", nullptr},
        {"dot_boom8", dot},       {"dot_boom7", dot},         {"dot_boom6", dot},
        {"dot_boom5", dot},       {"dot_boom4", dot},         {"dot_boom3", dot},
        {"dot_boom2", dot},       {"dot_boom", dot},
    };
    for (const auto& [slot, texture] : slots)
    {
        DrawTextureAt(slot, LayoutAnimation, point, texture);
    }
}

bool DailyBonusScene::OnButton(GUIElement* clicked)
{
    // The null test matters because both buttons are null after ForgetButtons, and a null click
    // would then compare equal to them. Presses before the scene is active claim nothing.
    if (clicked != nullptr && State == StateActive &&
        (clicked == ClaimButton || clicked == CellButton))
    {
        StartClaim();
    }
    return false;
}

void DailyBonusScene::ReleaseTextures()
{
}

void DailyBonusScene::StartClaim()
{
    // The reward is granted and saved before the animation starts, so closing the game in the
    // middle loses the animation but not the reward.
    DailyBonuses::Claim();
    PlayLayoutAnimation({DailyBonusNames::ClaimAnimation, 0.0f, false});
    // Only the end of this animation finishes the claim; without it the claim stays pending.
    if (LayoutAnimation != nullptr &&
        LayoutAnimation->GetCurrentAnimationName() == DailyBonusNames::ClaimAnimation)
    {
        LayoutAnimation->completionCallback = &DailyBonusScene::OnClaimAnimationEvent;
        // The scene is handed over as a bare pointer, which OnClaimAnimationEvent casts back. The
        // scene is a function static, so it isn't destroyed when the dialog closes.
        LayoutAnimation->completionUser = this;
    }
}

void DailyBonusScene::OnClaimAnimationEvent(Engine::SpineAnimation&, void* scene)
{
    if (scene != nullptr)
    {
        static_cast<DailyBonusScene*>(scene)->OnClaimAnimationEnd();
    }
}

void DailyBonusScene::OnClaimAnimationEnd()
{
    // Finishing does nothing when no day is in the claimed state, so this call and the one in
    // Leave may both happen.
    DailyBonuses::FinishClaim();
    if (LayoutAnimation != nullptr)
    {
        LayoutAnimation->QueueAnimation("active", true);
        // The usual callback again: the looping "active" finishes nothing.
        LayoutAnimation->completionCallback = &BaseScene::OnLayoutAnimationEvent;
        LayoutAnimation->completionUser = this;
    }
    // With no remembered cell the finished day is drawn in the ordinary pass with the others, as a
    // done cell.
    RememberedCell = -1;
    if (CloseButton != nullptr)
    {
        CloseButton->Visible = true;
    }
}

std::u16string DailyBonusScene::FormatSeconds(int32_t seconds)
{
    // A negative time counts as zero. 3599 gives "59:59", 3600 gives "01:00:00" and 100000 gives
    // "27:46:40"; hours aren't wrapped into days.
    const int32_t s = seconds < 0 ? 0 : seconds;
    std::array<char, 32> text{};
    if (s < 3600)
    {
        std::snprintf(text.data(), text.size(), "%02d:%02d", s / 60, s % 60);
    }
    else
    {
        std::snprintf(text.data(), text.size(), "%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
    }
    return Engine::StringToWide(text.data());
}
