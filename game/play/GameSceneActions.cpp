// The game scene's buttons: the pause button, the in-level actions with their counts and refills,
// apply and cancel while the board aims an action, the alchemy log and the score digits.

#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Core/StringUtils.h"
#include "Engine/Fonts/FontManager.h"
#include "Engine/Render/Graphics.h"
#include "game/board/BaseField.h"
#include "game/board/LevelDesc.h"
#include "game/board/QSField.h"
#include "game/play/GameScene.h"
#include "game/play/GameSceneHud.h"
#include "game/play/GameSceneNames.h"
#include "game/play/HudGeometry.h"
#include "game/play/Tutorial.h"
#include "game/play/Tutorials.h"
#include "game/profile/BoosterHost.h"
#include "game/scenes/Button.h"
#include "game/scenes/GUIButtonManager.h"
#include "game/scenes/GUIControl.h"
#include "game/scenes/GameTextures.h"
#include "game/scenes/ScoreControl.h"
#include "game/scenes/TimePartButton.h"
#include "game/values/ControlId.h"
#include "game/values/GameplaySettings.h"
#include "game/values/LevelProgress.h"

#include <algorithm>
#include <cmath>

using HudGeometry::Centre;
using HudGeometry::Size;

namespace
{

// Both ends are inclusive. The range spans both level modes; IsActionAvailable then keeps at most
// five ids (3 to 7) for one level, as many as there are slots.
constexpr int kFirstAction = 3;
constexpr int kLastAction = 9;
// Action buttons report the action id moved by this.
constexpr int kActionControlOffset = 16;
// The layout's action slots run from 3 to 7; the last action sits in slot 7.
constexpr int kLastSlot = GameSceneNames::LastActionSlot;
constexpr Engine::Rect kFullUV{0.0f, 0.0f, 1.0f, 1.0f};

std::string SlotName(int slot)
{
    return GameSceneNames::ActionSlot + std::to_string(slot);
}

// A field that is not a chain board gives null here and counts as not aiming, so its action
// buttons stay visible.
bool Targeting()
{
    const QSField* board = ChainBoard();
    return board != nullptr && board->State == QSField::BoosterTarget;
}

// A step that asks for an action overrides the player's stock: the button reads as full, shows at
// least one and can be pressed with none owned.
bool StepAsksFor(int action)
{
    const Tutorial* step = Tutorials::CurrentStep();
    return step != nullptr && step->IsStepAction(action);
}

// Loads the textures before reading the table, so callers need no order of their own. A negative
// id turns into a huge index and fails the bounds check like one past the end; both give null,
// which callers must test for.
const BoosterTextureSet* TexturesOf(int action)
{
    GameTextures::LoadBoosterTextures();
    const auto index = static_cast<size_t>(action);
    return index < GameTextures::BoosterTextureSets.size()
               ? &GameTextures::BoosterTextureSets[index]
               : nullptr;
}

bool TimedLevel()
{
    return TheLevelDesc.IsTimed();
}

// A refill under way: only then is there a time left to show.
bool Refilling(int action)
{
    const BoosterSlot* slot = BoosterHost::Find(action);
    return slot != nullptr && slot->RefillTimer.IsRunning();
}

} // namespace

void GameScene::CreateControls()
{
    // A dialog over the scene, or over one of its dialogs: the buttons wait underneath.
    if (LiesUnderCurrentScene())
    {
        return;
    }
    CreateOrPlaceControls();
}

// Serves both the first making and later moves. The pause button is made whether or not the HUD
// shows, so its pointer tells the two cases apart.
void GameScene::CreateOrPlaceControls()
{
    // The buttons outlive a dialog over the scene, whose return clears the flag: an existing
    // pause button means they only move.
    const bool creating = !ControlsCreated && PauseButton == nullptr;
    const bool createdBefore = ControlsCreated;
    // CreateActionButtons reads this flag to choose between making buttons and only moving them,
    // so it holds that choice while this method runs.
    ControlsCreated = !creating;

    // HudRect answers at the current layout offset, so the offset has to be set before anything is
    // placed.
    LayoutOffset = GameSceneHud::BottomAnchor();
    PlaceOrCreateButton(ControlId::Pause, PauseButton, GameSceneNames::Pause,
                        GameSceneNames::PauseHl, "", {});
    if (HudShown)
    {
        CreateActionButtons();
        PlaceOrCreateButton(ControlId::ApplyAction, ApplyButton, GameSceneNames::Apply,
                            GameSceneNames::ApplyHl, "", {});
        PlaceOrCreateButton(ControlId::CancelAction, CancelButton, GameSceneNames::Cancel,
                            GameSceneNames::CancelHl, "", {});
        if (TheLevelDesc.Mode == LevelMode::Alchemy)
        {
            // The unlock level itself counts: the log button appears once that level is passed.
            // Alchemy levels get no score digits at all.
            if (LevelProgress::Current().LastPassedAlchemyLevel() >=
                GameplaySettings::AlchemyLogUnlockedLevel)
            {
                PlaceOrCreateButton(ControlId::AlchemyLog, AlchemyLogButton,
                                    GameSceneNames::AlchemyLog, GameSceneNames::AlchemyLogHl, "",
                                    {});
            }
        }
        else if (TheLevelDesc.ScoreEnabled)
        {
            // The digit rects are taken after this call, since the offset set above was for the
            // buttons.
            UpdateLayoutOffset();
            std::vector<Engine::Rect> digits;
            GetScoreDigitRects(digits);
            if (creating)
            {
                // The control gets a function, not a number: it reads the level's score at the
                // time it is called, so nothing here has to push score changes to it.
                Score = GUIButtonManager::CreateScoreControl(this, digits,
                                                             [] { return TheLevelDesc.Score; });
                // The first digit slot's colours and outline serve for the whole score. Without
                // that control the score keeps its own defaults.
                if (const GUIControl* style = FindControl("rect_score0"))
                {
                    Score->Color = style->Color;
                    Score->OutlineColor = style->OutlineColor;
                    Score->OutlineOffset = style->OutlineOffset;
                }
            }
            if (Score != nullptr)
            {
                Score->SetDigitRects(digits);
            }
        }
    }
    // The earlier value goes back even after a first making, so the flag may still be false on
    // return; the next call then knows from the pause button that it should only move things.
    ControlsCreated = createdBefore;
}

// Both conditions must hold. An unlocked action 5 is still refused in an alchemy level, where only
// 8 and 9 can pass.
bool GameScene::IsActionAvailable(int action)
{
    const bool alchemy = TheLevelDesc.Mode == LevelMode::Alchemy;
    const bool ofMode = alchemy ? action == 8 || action == 9 : action >= 3 && action <= 7;
    return ofMode && BoosterHost::IsUnlocked(action);
}

int GameScene::CountAvailableActions()
{
    int count = 0;
    for (int action = kFirstAction; action <= kLastAction; ++action)
    {
        count += IsActionAvailable(action) ? 1 : 0;
    }
    return count;
}

// Fills the slots from the end, so that the last available action sits in the last slot. With
// three available the first slot is 7 + 1 - 3 = 5, and the buttons take 5, 6 and 7.
void GameScene::CreateActionButtons()
{
    int slot = kLastSlot + 1 - CountAvailableActions();
    size_t entry = 0;
    if (!ControlsCreated)
    {
        // Made anew: the buttons of an earlier making may be gone with the GUI registry.
        ActionButtons.clear();
    }
    for (int action = kFirstAction; action <= kLastAction; ++action)
    {
        if (!IsActionAvailable(action))
        {
            continue;
        }
        const std::string normal = SlotName(slot);
        const std::string pressed = normal + "_hl";
        TimePartButton* button = nullptr;
        if (!ControlsCreated)
        {
            // The control id carries the action: action 3 reports 19, action 9 reports 25.
            button = CreateTimePartButton(action + kActionControlOffset, normal, pressed, "", {});
            ActionButtons.push_back({action, button, slot});
        }
        else if (entry < ActionButtons.size())
        {
            // Buttons are matched by their place in the list, not by action id. This holds only
            // while the available actions are the same ones, in the same order, as when the
            // buttons were made.
            button = ActionButtons[entry].Button;
        }
        ++entry;
        PlaceButton(button, normal, pressed, {});
        // Timed levels use their own set of pictures. An action without a texture set leaves the
        // button's textures as they are.
        if (const BoosterTextureSet* set = TexturesOf(action); set != nullptr && button != nullptr)
        {
            const bool timed = TimedLevel();
            button->NormalTexture = timed ? set->time : set->plain;
            button->PressedTexture = timed ? set->timeHighlighted : set->highlighted;
            button->BaseTexture = timed ? set->timeGrey : set->grey;
        }
        ++slot;
    }
}

// The refill periods are kept in minutes and the timer counts seconds, hence the factor 60: 450
// seconds into a 30-minute refill gives 450 / 1800 = 0.25. With no refill running the result is 0,
// whatever the count.
float GameScene::ActionFraction(int action)
{
    if (StepAsksFor(action))
    {
        return 1.0f;
    }
    const BoosterSlot* slot = BoosterHost::Find(action);
    if (slot == nullptr || !slot->RefillTimer.IsRunning())
    {
        return 0.0f;
    }
    const auto index = static_cast<size_t>(action);
    const std::vector<int32_t>& minutes = GameplaySettings::BoosterRefillTime;
    // Without a refill period there is no elapsed part to show.
    if (index >= minutes.size() || minutes[index] <= 0)
    {
        return 0.0f;
    }
    return static_cast<float>(slot->RefillTimer.ElapsedSeconds()) /
           (static_cast<float>(minutes[index]) * 60.0f);
}

void GameScene::UpdateActionButtons()
{
    const bool targeting = Targeting();
    for (ActionButtonEntry& entry : ActionButtons)
    {
        if (entry.Button == nullptr)
        {
            continue;
        }
        // The buttons give way while a target is picked. The fraction is still updated, so it is
        // current when they return.
        entry.Button->Visible = !targeting;
        entry.Button->Fraction = ActionFraction(entry.ActionId);
    }
}

// Draws only the numbers over the buttons. Without a font, the count control or any button there
// is nothing to draw.
void GameScene::DrawActionButtons()
{
    Engine::Font* font =
        Engine::FontManager::Fonts.empty() ? nullptr : Engine::FontManager::Fonts[0].get();
    const GUIControl* style = FindControl(GameSceneNames::ActionCount);
    if (font == nullptr || style == nullptr || ActionButtons.empty())
    {
        return;
    }
    LayoutOffset = GameSceneHud::BottomAnchor();
    // The layout has a single count control, placed for the first slot. Its distance from that
    // slot's centre is reused at each button's slot.
    const Engine::Rect reference = HudRect(SlotName(GameSceneNames::FirstActionSlot));
    const Engine::Rect number = HudRect(GameSceneNames::ActionCount);
    const Engine::Point numberOffset{Centre(number).x - Centre(reference).x,
                                     Centre(number).y - Centre(reference).y};
    Engine::FontManager::CurrentFont = 0;
    // Two digits set the scale for all the texts, so counts share one size and a countdown simply
    // runs wider. An empty measure would divide by zero below.
    const Engine::TextSize sample = font->MeasureText(u"00", 1.0f);
    if (sample.width <= 0.0f || sample.height <= 0.0f)
    {
        return;
    }
    const Engine::Point box = Size(number);
    // The smaller ratio fits both ways: a 40 by 20 box and a 20 by 16 sample give min(1.25, 2) =
    // 1.25.
    const float scale = std::min(box.y / sample.height, box.x / sample.width);
    float alpha = 1.0f;
    if (LayoutAnimation != nullptr)
    {
        // The numbers fade with the count slot of the layout animation; without an animation they
        // are opaque.
        Engine::Color slotColour;
        LayoutAnimation->GetSlotColor(slotColour, GameSceneNames::ActionCount);
        alpha = slotColour.a;
    }

    // The texts are gathered in the loop and drawn by one flush after it. Clearing first keeps
    // earlier leftovers out of that flush.
    font->ClearDeferredBatches();
    for (const ActionButtonEntry& entry : ActionButtons)
    {
        const Engine::Point centre = Centre(HudRect(SlotName(entry.SlotIndex)));
        const Engine::Point at{centre.x + numberOffset.x, centre.y + numberOffset.y};
        const std::u16string text = ActionCountText(entry.ActionId);
        if (text.empty() || scale <= 0.0f)
        {
            continue;
        }
        ApplyControlTextStyle(alpha, GameSceneNames::ActionCount, false);
        font->DrawText(text, at, scale, scale, true, true, true);
    }
    font->FlushBatches(Engine::FontBatch::Deferred);
    font->ClearDeferredBatches();
}

// A count takes precedence over the countdown: with two owned and a refill running the text is
// "2". The time shows only at zero.
std::u16string GameScene::ActionCountText(int action)
{
    const BoosterSlot* slot = BoosterHost::Find(action);
    const int32_t count = slot != nullptr ? slot->Count : 0;
    std::u16string text;
    if (count > 0 || StepAsksFor(action))
    {
        // A tutorial that offers an action the player does not own shows one.
        text = Engine::Utf8ToWide(std::to_string(std::max(count, 1)));
    }
    else if (BoosterHost::IsUnlocked(action) && Refilling(action))
    {
        // Without a refill under way "00:00" would say one is due now.
        Engine::FormatSeconds(BoosterHost::GetTimeLeft(action), text);
    }
    return text;
}

// A tutorial step can stand in for a missing count, but not for the unlock.
void GameScene::OnActionButton(int action)
{
    if (!BoosterHost::IsUnlocked(action))
    {
        return;
    }
    const BoosterSlot* slot = BoosterHost::Find(action);
    if ((slot == nullptr || slot->Count < 1) && !StepAsksFor(action))
    {
        return;
    }
    if (TheField == nullptr)
    {
        return;
    }
    // The field must know the action first, because CanApplyBooster and ApplyBooster take no
    // argument.
    TheField->SetBooster(action);
    // Actions 4 to 7 are only selected here. The others take effect at once if the field allows
    // it, and then the level's try is charged.
    const bool needsTarget = action >= 4 && action <= 7;
    if (!needsTarget && TheField->CanApplyBooster())
    {
        TheField->ApplyBooster();
        TakeLife();
    }
}

void GameScene::DrawApplyIcon()
{
    if (TheField == nullptr)
    {
        return;
    }
    if (const BoosterTextureSet* set = TexturesOf(TheField->GetBooster()))
    {
        Engine::Texture* texture = TimedLevel() ? set->time : set->plain;
        const Engine::Rect rect = HudRect(GameSceneNames::ApplyIcon);
        Engine::Graphics::BindTexture(texture);
        Engine::Graphics::DrawRect(Centre(rect), Size(rect), kFullUV, Engine::ColorWhite);
    }
    if (!TheField->CanApplyBooster())
    {
        // Drawn after the icon so that it lies over it while the action cannot be applied.
        DrawControl(GameSceneNames::ApplyGray);
    }
}
