/*
 * Draws the diamonds and lives counters on two skeleton instances, the mounts, which the methods
 * share as statics. PlayAnimations turns a state change into animation names, and LoadMounts
 * replaces the mounts that change. Draw asks DiamondsShown and LivesShown whether a part is
 * visible, then places its pictures and number by the slots of its mount. A mount is null before
 * its first animation and after ReleaseMounts, and Draw skips the part then.
 */
#include "game/scenes/ResourceBar.h"

#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Core/StringUtils.h"
#include "Engine/Fonts/Font.h"
#include "Engine/Platform/Skeletal/Animation.h"
#include "Engine/Platform/Skeletal/AnimationState.h"
#include "Engine/Render/Graphics.h"
#include "game/profile/LivesRefillTimer.h"
#include "game/profile/Settings.h"
#include "game/scenes/BaseScene.h"
#include "game/scenes/GUIControl.h"
#include "game/scenes/GameAnimations.h"
#include "game/values/GameplaySettings.h"
#include "game/values/LevelProgress.h"

#include <algorithm>
#include <string>

Engine::SpineAnimation* ResourceBar::DiamondsMount = nullptr;
Engine::SpineAnimation* ResourceBar::LivesMount = nullptr;

namespace
{

// Reads track 0. A missing mount or state also gives null, so the progress helpers need not test
// for them.
Skeletal::TrackEntry* CurrentEntry(Engine::SpineAnimation* mount)
{
    if (mount == nullptr || mount->GetState() == nullptr)
    {
        return nullptr;
    }
    return mount->GetState()->GetCurrent(0);
}

float ProgressOf(Engine::SpineAnimation* mount)
{
    const Skeletal::TrackEntry* entry = CurrentEntry(mount);
    if (entry == nullptr || entry->animation == nullptr || entry->animation->Duration() <= 0.0f)
    {
        return 0.0f;
    }
    // A share of the clip, not a time: track time 0.5 in a clip of length 2 gives 0.25. It is not
    // clamped here, so a track time past the clip's length gives more than 1; SetProgressOf clamps
    // on writing.
    return entry->trackTime / entry->animation->Duration();
}

void SetProgressOf(Engine::SpineAnimation* mount, float fraction)
{
    Skeletal::TrackEntry* entry = CurrentEntry(mount);
    if (entry != nullptr && entry->animation != nullptr)
    {
        entry->trackTime = entry->animation->Duration() * std::clamp(fraction, 0.0f, 1.0f);
    }
}

// Takes the pointer by reference, so the shared static becomes null along with the stop and cannot
// be used afterwards.
void StopMount(Engine::SpineAnimation*& mount)
{
    if (mount != nullptr)
    {
        mount->Stop();
        mount = nullptr;
    }
}

// A new mount of the part: the old one stops, the new one plays the animation once and then the
// part's resting animation.
void LoadMount(Engine::SpineAnimation*& mount, const std::string& animation,
               const std::string& part, const Engine::Point& offset)
{
    // An empty name means that this part does not change. The test must come before StopMount, or
    // the running mount would be lost.
    if (animation.empty())
    {
        return;
    }
    StopMount(mount);
    mount = BaseScene::PlaySkeleton(0.0f, ResourceBar::kSkeleton, animation, false);
    // The old mount is gone by now, so after a failed start the part has no mount and is not
    // drawn.
    if (mount == nullptr)
    {
        return;
    }
    mount->position = offset;
    const float scale = ResourceBar::MountScale();
    mount->SetScale(scale, scale);
    // Searching from position 0 makes this a prefix test. "deactivate_live" does not start with
    // "activate", so the two cases cannot mix, and "activate_diamonds_new" still leads to
    // "active_diamonds".
    if (animation.rfind("activate", 0) == 0)
    {
        mount->QueueAnimation("active" + part, true);
    }
    else if (animation.rfind("deactivate", 0) == 0)
    {
        mount->QueueAnimation("inactive" + part, true);
    }
}

void DrawNumberInSlot(BaseScene& scene, const std::u16string& text, const std::string& slot,
                      Engine::SpineAnimation* mount, const Engine::Point& offset)
{
    Engine::Color color = Engine::ColorWhite;
    // The slot's alpha goes into the text style, so the number can fade together with the
    // skeleton.
    mount->GetSlotColor(color, slot);
    scene.ApplyControlTextStyle(color.a, slot, false);
    DrawTextFittedInRect(text, scene.GetControlRectIn(slot, mount, offset), true);
}

void DrawRays(Engine::SpineAnimation* mount, const Engine::Point& offset)
{
    DrawTextureAt("rays_around", mount, offset, nullptr);
    DrawTextureAt("rays_around2", mount, offset, nullptr);
}

void DrawDiamonds(BaseScene& scene)
{
    Engine::SpineAnimation* mount = ResourceBar::DiamondsMount;
    const Engine::Point e = scene.GetDiamondsBarOffset();
    scene.DrawControlColored("res_mount_life", "rect_res_mount_diamond", mount, e);
    scene.DrawControlColored("cmn_diamond", "rect_res_diamond_icon", mount, e);
    // Two purses are shown as one number: 30 in one and 12 in the other show as 42.
    const int32_t diamonds =
        Settings::Money[Settings::DiamondsPurse] + Settings::Money[Settings::SecondDiamondsPurse];
    DrawNumberInSlot(scene, Engine::Utf8ToWide(std::to_string(diamonds)), "rect_res_diamonds",
                     mount, e);
}

void DrawLives(BaseScene& scene)
{
    Engine::SpineAnimation* mount = ResourceBar::LivesMount;
    const Engine::Point d = scene.GetLivesBarOffset();
    scene.DrawControlInLayout("res_mount_life", mount, d, 0.0f);
    scene.DrawControlInLayout("res_ld_mount", mount, d, 0.0f);
    const int32_t lives = Settings::Money[Settings::LivesPurse];
    DrawNumberInSlot(scene, Engine::Utf8ToWide(std::to_string(lives)), "rect_res_lives", mount, d);
    // With full lives there is no next life to wait for, so the countdown and its mount are left
    // out.
    if (lives >= GameplaySettings::LivesMaxValue)
    {
        return;
    }
    scene.DrawControlAt("res_lr_mount", mount, d);
    std::u16string text;
    Engine::FormatSeconds(TheLivesRefillTimer().SecondsToNextLife(), text);
    Engine::Color color = Engine::ColorWhite;
    mount->GetSlotColor(color, "rect_res_lr");
    Engine::Font* font = scene.ApplyControlTextStyle(color.a, "rect_res_lr", false);
    const Engine::Rect rect = scene.GetControlRectIn("rect_res_lr", mount, d);
    // Fitted for "00:00", so the size does not change with the digits.
    const float scale = FitTextScale(u"00:00", rect);
    if (font != nullptr && scale > 0.0f)
    {
        font->DrawText(text, {rect.x0, (rect.y0 + rect.y1) * 0.5f}, scale, scale, false, true,
                       false);
    }
}

} // namespace

int32_t ResourceBar::LastPassedAlchemyLevel()
{
    return LevelProgress::Current().LastPassedAlchemyLevel();
}

std::string ResourceBar::AnimationName(bool activate, bool diamonds)
{
    std::string name =
        std::string(activate ? "activate" : "deactivate") + (diamonds ? "_diamonds" : "_live");
    // Shown on the way back from the level that unlocks the part.
    const LevelId last = LevelProgress::Current().LastPassedLevel();
    const int32_t unlock =
        diamonds ? GameplaySettings::DiamondsUnlockedLevel : GameplaySettings::LivesUnlockedLevel;
    // Both the number and the alchemy kind of the last passed level must match, giving for example
    // "activate_diamonds_new". A deactivation does not get the suffix.
    if (activate && last == LevelId{unlock, LevelKind::Alchemy})
    {
        name += "_new";
    }
    return name;
}

void ResourceBar::PlayAnimations(bool diamondsChange, BaseScene* scene, bool diamondsActivate,
                                 bool livesChange, bool livesActivate)
{
    if (scene == nullptr)
    {
        return;
    }
    // An unchanged part is passed as an empty name, which LoadMount skips, so one part can change
    // while the other plays on.
    LoadMounts(diamondsChange ? AnimationName(diamondsActivate, true) : std::string(),
               livesChange ? AnimationName(livesActivate, false) : std::string(),
               scene->GetDiamondsBarOffset(), scene->GetLivesBarOffset());
}

void ResourceBar::LoadMounts(const std::string& diamondsAnimation,
                             const std::string& livesAnimation, const Engine::Point& diamondsOffset,
                             const Engine::Point& livesOffset)
{
    LoadMount(DiamondsMount, diamondsAnimation, "_diamonds", diamondsOffset);
    // The lives mount is stopped when replaced too, so no instance keeps playing unseen.
    LoadMount(LivesMount, livesAnimation, "_live", livesOffset);
}

void ResourceBar::ReleaseMounts(bool diamonds, bool lives)
{
    // Registered animations of a released part go with it, so no lookup finds them afterwards.
    if (diamonds)
    {
        StopMount(DiamondsMount);
        GameAnimations::StopAllContaining("diamonds");
    }
    if (lives)
    {
        StopMount(LivesMount);
        GameAnimations::StopAllContaining("live");
    }
}

float ResourceBar::MountScale()
{
    const float w = Engine::Graphics::ScreenWidth;
    const float h = Engine::Graphics::ScreenHeight;
    // A landscape screen of 1280 x 720 gives 720 / 1280 = 0.5625, a portrait one gives 1. The
    // width is tested before the division, so a zero width gives 1 too.
    return h > w || w <= 0.0f ? 1.0f : h / w;
}

// LoadMount sets the scale only once, so running mounts need this call when the screen size
// changes.
void ResourceBar::FitMounts()
{
    const float scale = MountScale();
    for (Engine::SpineAnimation* mount : {DiamondsMount, LivesMount})
    {
        if (mount != nullptr)
        {
            mount->SetScale(scale, scale);
        }
    }
}

ResourceBar::Progress ResourceBar::GetProgress()
{
    return {ProgressOf(DiamondsMount), ProgressOf(LivesMount)};
}

// Takes the shares that GetProgress returns. A part without a current animation is skipped, and
// the others are placed by their own clip's length.
void ResourceBar::SetProgress(const Progress& progress)
{
    SetProgressOf(DiamondsMount, progress.Diamonds);
    SetProgressOf(LivesMount, progress.Lives);
}

bool ResourceBar::DiamondsShown(bool flag, const BaseScene& scene)
{
    // With the flag, a mount that has played its closing to the end and stopped is gone: a
    // stopped instance would show in its setup pose.
    if (flag)
    {
        return DiamondsMount != nullptr && DiamondsMount->playing && !scene.LiesUnderCurrentScene();
    }
    // Without the flag the mount is not consulted: the player must have reached the unlock level,
    // and the scene must want the bar or be activating.
    return LastPassedAlchemyLevel() >= GameplaySettings::DiamondsUnlockedLevel &&
           (scene.WantsDiamondsBar || scene.State == BaseScene::StateActivate);
}

bool ResourceBar::LivesShown(bool flag, const BaseScene& scene)
{
    if (flag)
    {
        return LivesMount != nullptr && LivesMount->playing && !scene.LiesUnderCurrentScene();
    }
    return LastPassedAlchemyLevel() >= GameplaySettings::LivesUnlockedLevel &&
           (scene.WantsLivesBar || scene.State == BaseScene::StateActivate);
}

void ResourceBar::Draw(bool diamonds, BaseScene* scene, bool lives)
{
    if (scene == nullptr)
    {
        return;
    }
    // DiamondsShown ignores the mount when the flag is off, so the null test here is needed:
    // DrawDiamonds uses the mount without checking it. The lives part below follows the same rule.
    if (DiamondsMount != nullptr && DiamondsShown(diamonds, *scene))
    {
        DrawDiamonds(*scene);
        DrawRays(DiamondsMount, scene->GetDiamondsBarOffset());
    }
    if (LivesMount != nullptr && LivesShown(lives, *scene))
    {
        DrawLives(*scene);
        DrawRays(LivesMount, scene->GetLivesBarOffset());
    }
}
