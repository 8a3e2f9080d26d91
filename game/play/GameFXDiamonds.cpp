// The diamond flights: a diamond destroyed on the board, a tutorial's grant and a reward fly to the
// diamonds counter, and the purse changes (with "settings.txt" written) only as each lands.
#include "game/play/GameFX.h"

#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Effects/Easing.h"
#include "Engine/Effects/FX.h"
#include "Engine/Effects/FXHost.h"
#include "Engine/Effects/FXManager.h"
#include "Engine/Platform/Random.h"
#include "game/board/BaseField.h"
#include "game/play/DiamondFlyFX.h"
#include "game/play/GameFXHost.h"
#include "game/play/GameFXParts.h"
#include "game/play/GameScene.h"
#include "game/play/ShopDiamondFlyFX.h"
#include "game/play/SurveyDiamondFlyFX.h"
#include "game/scenes/BaseScene.h"
#include "game/scenes/GameAnimations.h"
#include "game/scenes/GameSounds.h"
#include "game/scenes/ResourceBar.h"
#include "game/scenes/SceneManager.h"
#include "game/scenes/SceneRequests.h"
#include "game/values/CellSize.h"

#include <memory>
#include <utility>
#include <vector>

namespace
{

using GameFXParts::Centre;
using GameFXParts::WidthRatio;

constexpr int kTutorialFlights = 10;
constexpr float kTutorialFlightSpacingMs = 50.0f;
constexpr float kFlightMs = 750.0f;
constexpr float kFlightSpreadMs = 75.0f;
constexpr float kStartScale = 0.7f;

// In about -1 .. 1, from the game's generator.
float Spread()
{
    const float r = static_cast<float>(Engine::GameRand());
    return (2.0f * r - Engine::GameRandMax) / Engine::GameRandMax;
}

// A flight's target: the slot of the diamonds mount, placed at the scene's diamonds-bar offset,
// or without a mount the scene's own control of that name, a screen rect.
Engine::Rect DiamondTarget(const BaseScene& scene, const std::string& name,
                           const Engine::SpineAnimation* mount, const Engine::Point& offset)
{
    return mount != nullptr ? scene.GetControlRectIn(name, mount, offset)
                            : scene.GetControlRectIn(name, nullptr, {});
}

// Where rewards land on the current scene.
Engine::Rect InterfaceTarget()
{
    BaseScene* scene = SceneManager::CurrentScene;
    if (scene == nullptr)
    {
        return {};
    }
    return DiamondTarget(*scene, ResourceBar::kDiamondToInterface, ResourceBar::DiamondsMount,
                         scene->GetDiamondsBarOffset());
}

// The counter pops open for a burst of board diamonds: a mount still playing is left alone, a
// stopped one is dropped and made again.
Engine::SpineAnimation* OpenDiamondsCounter(const Engine::Point& offset)
{
    Engine::SpineAnimation*& mount = ResourceBar::DiamondsMount;
    if (mount != nullptr && !mount->playing)
    {
        mount->Stop();
        mount = nullptr;
        GameAnimations::StopAllContaining("diamonds");
    }
    if (mount == nullptr)
    {
        ResourceBar::LoadMounts(ResourceBar::kActivateDiamondsField, "", offset, {});
        // Kept while non-looping animations of it complete.
        if (mount != nullptr)
        {
            mount->completionPredicate = nullptr;
        }
    }
    return mount;
}

void PlayDiamondFlySound()
{
    GameSounds::PlayUiSound(GameSounds::EffectSound::DiamondFly);
}

bool IsDiamondFlight(const Engine::FXBase* effect)
{
    return dynamic_cast<const DiamondFlyFX*>(effect) != nullptr ||
           dynamic_cast<const ShopDiamondFlyFX*>(effect) != nullptr ||
           dynamic_cast<const SurveyDiamondFlyFX*>(effect) != nullptr;
}

// Lands the diamond flights of one of the host's lists in the order they were started; each is
// taken off the list before it lands, so that nothing lands twice.
template <typename List, typename EffectOf> void LandDiamondFlights(List& list, EffectOf effectOf)
{
    for (size_t i = 0; i < list.size();)
    {
        if (!IsDiamondFlight(effectOf(list[i]).get()))
        {
            ++i;
            continue;
        }
        std::unique_ptr<Engine::FXBase> flight = std::move(effectOf(list[i]));
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        flight->OnFinish();
    }
}

} // namespace

void GameFX::StartFieldDiamondFly(Engine::Rect from)
{
    const Engine::Point offset = TheGameScene().GetDiamondsBarOffset();
    Engine::SpineAnimation* mount = OpenDiamondsCounter(offset);
    // Every board diamond flies exactly as long as the counter's activation.
    const float ms =
        mount != nullptr ? mount->GetAnimationLength(ResourceBar::kActivateDiamondsField) : 0.0f;
    const Engine::Rect target =
        DiamondTarget(TheGameScene(), ResourceBar::kDiamondIconStatic, mount, offset);

    Engine::Rect field;
    if (TheField != nullptr)
    {
        field = TheField->FieldRect;
    }
    auto effect = std::make_unique<DiamondFlyFX>();
    effect->SetPoints({Centre(from), Engine::Point{(field.x0 + field.x1) / 2.0f, field.y1},
                       Engine::Point{field.x1, field.y1}, Centre(target)});
    effect->EasingType = Engine::EaseOut;
    effect->Layer = FXLayer::Overlay;
    effect->RemainingTime = ms;
    effect->TotalDuration = ms;
    GameFXParts::AttachLooping(*effect, {"diamond", "default", "break_effect_fly"}, Centre(from));
    // The diamond shrinks or grows to the icon's size on its way.
    effect->EndScale = WidthRatio(target, from);
    TheFXHost.Add(std::move(effect));
    PlayDiamondFlySound();
}

void GameFX::StartTutorialDiamondFly(int32_t amount)
{
    const Engine::Point p = SceneRequests::Current().ContinueTutorialPoint();
    const Engine::Point t = Centre(InterfaceTarget());
    const int32_t share = amount / kTutorialFlights;
    for (int i = 0; i < kTutorialFlights; ++i)
    {
        // The last flight carries the rest, so the ten add up to the grant.
        const int32_t carried =
            i < kTutorialFlights - 1 ? share : amount - (kTutorialFlights - 1) * share;
        const float jx = Spread() * CellSize * 0.5f;
        const float jy = Spread() * CellSize * 0.5f;
        const std::vector<Engine::Point> path = {
            {p.x - jx, p.y - jy},
            {p.x, p.y - 2.0f * CellSize},
            {p.x - 5.0f * CellSize, p.y - 2.0f * CellSize},
            t,
        };
        LaunchDiamondFly(path, std::make_unique<ShopDiamondFlyFX>(carried),
                         kTutorialFlightSpacingMs * static_cast<float>(i));
    }
    PlayDiamondFlySound();
}

void GameFX::StartDiamondFly(Engine::Rect from, int32_t amount)
{
    const Engine::Rect target = InterfaceTarget();
    const Engine::Point s = Centre(from);
    auto effect = std::make_unique<SurveyDiamondFlyFX>(amount);
    SurveyDiamondFlyFX* flight = effect.get();
    LaunchDiamondFly({s, {s.x + CellSize, s.y}, Centre(target)}, std::move(effect), 0.0f);
    // It leaves at the size of the rect that granted it and arrives at the counter's.
    flight->StartScale = WidthRatio(from, target);
    flight->EndScale = 1.0f;
    if (flight->Animation != nullptr)
    {
        flight->Animation->SetScale(flight->StartScale, flight->StartScale);
    }
    PlayDiamondFlySound();
}

void GameFX::LaunchDiamondFly(const std::vector<Engine::Point>& path,
                              std::unique_ptr<Engine::FX> effect, float delay)
{
    if (effect == nullptr)
    {
        return;
    }
    effect->Layer = FXLayer::Interface;
    // A group of flights does not land in one frame.
    const float ms = kFlightMs + Spread() * kFlightSpreadMs;
    effect->RemainingTime = ms;
    effect->TotalDuration = ms;
    effect->SetPoints(path);
    effect->EasingType = Engine::EaseOut;
    // The animation, fitted to the flight, ends it: the flight lands when it has played.
    Engine::SpineAnimation* instance = Engine::FXManager::AcquireOneShot("shop_diamond");
    effect->SetAnimation(instance, "", "shop_diamond_fx", path.empty() ? Engine::Point{} : path[0],
                         false);
    effect->StartScale = kStartScale;
    effect->EndScale = 1.0f;
    if (instance != nullptr)
    {
        instance->SetScale(kStartScale, kStartScale);
        // No other effect takes the instance over while it flies.
        instance->reusable = false;
    }
    if (delay > 0.0f)
    {
        TheFXHost.AddDelayed(std::move(effect), delay);
    }
    else
    {
        TheFXHost.Add(std::move(effect));
    }
}

void GameFX::LandPendingDiamondFlights()
{
    LandDiamondFlights(
        TheFXHost.Active, [](auto& entry) -> auto& { return entry; });
    LandDiamondFlights(
        TheFXHost.Delayed, [](auto& entry) -> auto& { return entry.effect; });
}

void GameFX::DeleteAllEffects()
{
    LandPendingDiamondFlights();
    Engine::FXManager::DeleteAll(TheFXHost.Active);
    Engine::FXManager::DeleteAll(TheFXHost.Delayed);
}
