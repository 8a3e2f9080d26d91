// The level-goal presentation of the game scene: the fire character with the mode's header and
// the goal icons, which fly to their HUD slots when the display ends.

#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Effects/FXManager.h"
#include "Engine/Fonts/FontManager.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/TextureManager.h"
#include "Engine/Sound/SoundHost.h"
#include "Engine/Strings/StringTable.h"
#include "game/board/BaseField.h"
#include "game/board/LevelDesc.h"
#include "game/play/AlchemyData.h"
#include "game/play/AlchemyField.h"
#include "game/play/GameScene.h"
#include "game/play/HudGeometry.h"
#include "game/scenes/GUIControl.h"
#include "game/scenes/GameAnimations.h"

#include <algorithm>
#include <cmath>

using HudGeometry::Centre;
using HudGeometry::Size;

namespace
{

constexpr const char* kCharacter = "character_fire";
constexpr const char* kGoalAnimation = "levelgoal1";
constexpr const char* kFlySound = "m3_level_complete1.ogg";
constexpr float kDimAlpha = 0.6f;
// The number of mount slots laid out for the presentation, whatever the number of goals; their
// names are numbered from 1.
constexpr int kStartSlots = 4;

Engine::Point ScreenCentre()
{
    return {Engine::Graphics::ScreenWidth / 2.0f, Engine::Graphics::ScreenHeight / 2.0f};
}

// 0 outside the presentation; rising while the goal is shown, falling once it ended.
float DimFraction(const BaseField& field)
{
    // The cast is there only because IsGoalState is not a const method. The icon timer keeps the
    // dimming alive after the goal state has ended.
    if (!const_cast<BaseField&>(field).IsGoalState() && field.GoalIconTimer <= 0.0f)
    {
        return 0.0f;
    }
    // Guards the division below; a presentation without a period is fully dimmed at once.
    if (field.TimerPeriod <= 0.0f)
    {
        return 1.0f;
    }
    const float share = std::clamp(field.GoalIconTimer / field.TimerPeriod, 0.0f, 1.0f);
    // The same timer serves both fades. With a period of 0.5 and 0.4 left the share is 0.8: the
    // dimming is 0.2 while the goal is shown and rises as the timer runs down, but is 0.8
    // afterwards and falls with it.
    return field.GoalTimer > 0.0f ? 1.0f - share : share;
}

} // namespace

// Builds the string key from the mode's number, so mode 3 gives "levelgoal_mode3". An alchemy
// level with more than one final goal adds "_many"; without an alchemy field the list stays empty
// and the plain key is used.
std::string GameScene::LevelGoalHeaderKey()
{
    std::string key = "levelgoal_mode" + std::to_string(TheLevelDesc.Mode);
    if (TheLevelDesc.Mode == LevelMode::Alchemy)
    {
        const AlchemyField* alchemy = GetAlchemyField();
        std::vector<int32_t> finals;
        int32_t completed = 0;
        if (alchemy != nullptr)
        {
            alchemy->GetTaskGoals(finals, completed);
        }
        if (finals.size() > 1)
        {
            key += "_many";
        }
    }
    return key;
}

// Follows the character's animated slot when there is a character, else falls back to the static
// layout, so the header and goals still have a place without the animation.
Engine::Rect GameScene::LevelGoalRect(Engine::SpineAnimation* character, const std::string& name,
                                      const Engine::Point& point) const
{
    if (character != nullptr)
    {
        Engine::Rect rect;
        character->GetSlotRect(rect, name, point);
        return rect;
    }
    return GetControlRectIn(name, nullptr, {});
}

// Draws from back to front: the dimming, the character, the header, then the goals. The goal slots
// are laid out anew on each call, since they can move with the character.
void GameScene::DrawLevelGoalIntro()
{
    if (TheField == nullptr)
    {
        return;
    }
    const Engine::Point centre = ScreenCentre();
    Engine::Graphics::BindTexture(Engine::TextureManager::GetTexture("tilelocked.png"));
    Engine::Graphics::DrawScreenCover(centre,
                                      {1.0f, 1.0f, 1.0f, kDimAlpha * DimFraction(*TheField)});

    Engine::SpineAnimation* character = GameAnimations::Find(kCharacter, kGoalAnimation);
    if (character != nullptr)
    {
        const float scale = GetLayoutScale();
        character->SetScale(scale, scale);
        character->position = centre;
        character->Draw(false, Engine::ColorWhite);
    }

    const std::u16string header = Engine::StringTable::Get(LevelGoalHeaderKey());
    const Engine::Rect headerRect = LevelGoalRect(character, "rect_ls_goal_header", centre);
    Engine::Color slot = Engine::ColorWhite;
    if (character != nullptr)
    {
        // The header takes only the alpha of its slot, so it fades together with the animation.
        character->GetSlotColor(slot, "rect_ls_goal_header");
    }
    ApplyControlTextStyle(slot.a, "rect_ls_goal_header", true);
    if (Engine::Font* font = Engine::FontManager::Current())
    {
        const Engine::TextSize size = font->MeasureText(header, 1.0f);
        const Engine::Point box = Size(headerRect);
        if (size.width > 0.0f && size.height > 0.0f)
        {
            // One scale for both axes keeps the letters' proportions, and the smaller ratio makes
            // the text fit both ways: text of 400 by 50 in a box of 200 by 40 gives min(0.8, 0.5)
            // = 0.5.
            const float scale = std::min(box.y / size.height, box.x / size.width);
            if (scale > 0.0f)
            {
                font->DrawText(header, Centre(headerRect), scale, scale, true, true, false);
            }
        }
    }

    LayoutLevelStartGoals(character, centre);
    // The comparisons are exact: this holds only while the icon timer still has its full period
    // after the goal timer has reached zero. Nothing here remembers that the icons have flown, so
    // the field's timers must leave this state for the flight not to start again. The start slots
    // must already be laid out.
    if (TheField->GoalTimer == 0.0f && TheField->GoalIconTimer == TheField->TimerPeriod)
    {
        FlyGoalIcons();
    }
    Engine::Color tint = Engine::ColorWhite;
    if (character != nullptr)
    {
        character->GetSlotColor(tint, "rect_ls_goal");
    }
    const Engine::Color tints[4] = {tint, tint, tint, tint};
    LevelStartGoals.Draw(tints);
}

// There is only one counter slot, so its distance from the first mount is reused for each mount.
// With the first mount at (100, 200) and the counter at (120, 230) the shift is (20, 30), and a
// mount at (180, 200) gets its counter at (200, 230).
void GameScene::LayoutLevelStartGoals(Engine::SpineAnimation* character, const Engine::Point& point)
{
    LevelStartGoals.IconRects.clear();
    LevelStartGoals.CounterRects.clear();
    LevelStartGoals.TickRects.clear();
    LevelStartGoals.Centred = true;
    const Engine::Rect first = LevelGoalRect(character, "rect_ls_goal_mount1", point);
    const Engine::Rect counter = LevelGoalRect(character, "rect_ls_goal_num", point);
    const Engine::Point counterCentre = Centre(counter);
    const Engine::Point firstCentre = Centre(first);
    const Engine::Point shift{counterCentre.x - firstCentre.x, counterCentre.y - firstCentre.y};
    const Engine::Point counterSize = Size(counter);
    for (int i = 1; i <= kStartSlots; ++i)
    {
        const Engine::Rect mount =
            LevelGoalRect(character, "rect_ls_goal_mount" + std::to_string(i), point);
        const Engine::Point c = Centre(mount);
        // The presentation shows no ticks, but an empty rect is still passed, as AddRects takes
        // all three together.
        LevelStartGoals.AddRects(mount,
                                 HudGeometry::Around({c.x + shift.x, c.y + shift.y}, counterSize),
                                 Engine::Rect{});
    }
}

void GameScene::FlyGoalIcons()
{
    const std::vector<LevelGoal>& goals = TheLevelDesc.Goals.Items;
    const size_t n = goals.size();
    std::vector<Engine::Rect> to;
    std::vector<Engine::Rect> from;
    // Brings the targets up to date for the current screen before they are read. It also leaves
    // LayoutOffset at the top anchor.
    LayoutGoals();
    HudGoals.LayoutRects(n, to);
    LevelStartGoals.LayoutRects(n, from);
    const float duration = TheField->GetStateTimer();

    const Engine::Rect field = TheField->FieldRect;
    const Engine::Point middle = Centre(field);
    const bool portrait = Engine::Graphics::ScreenHeight > Engine::Graphics::ScreenWidth;
    // The flights bend towards the field's lower right corner in portrait and its lower left one
    // in landscape. The bend lies halfway from the field's middle: a portrait field from (0, 200)
    // to (700, 900) has its middle at (350, 550) and its bend at (525, 725).
    const Engine::Point corner{portrait ? field.x1 : field.x0, field.y1};
    const Engine::Point bend{(middle.x + corner.x) * 0.5f, (middle.y + corner.y) * 0.5f};

    // Either layout may give fewer rects than there are goals, so the loop stops at the shortest
    // of the three.
    for (size_t i = 0; i < n && i < to.size() && i < from.size(); ++i)
    {
        Engine::Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
        // A goal with an extra code shows an alchemy element, and the lookup may change uv to the
        // part of the texture that holds it. Other goals use a picture of their own, named after
        // the goal, with the full uv.
        Engine::Texture* picture =
            goals[i].GoalExtra != 0
                ? GameAnimations::GetElementTexture(AlchemyData::GetElementName(goals[i].GoalExtra),
                                                    uv)
                : Engine::TextureManager::GetTexture(goals[i].GoalName + ".png");
        const Engine::Point size = Size(from[i]);
        // The icon reaches its slot at the slot's width: from 80 to 40 the end scale is 0.5. A
        // start rect without width keeps the scale at 1 instead of dividing by zero.
        const float endScale = size.x > 0.0f ? Size(to[i]).x / size.x : 1.0f;
        Engine::FXManager::CreateFX(duration, {Centre(from[i]), bend, Centre(to[i])}, size, picture,
                                    uv, 0.0f, 0.0f, 1.0f, endScale);
    }
    SoundHost::LoadSound(kFlySound);
    SoundHost::PlaySound(kFlySound);
}
