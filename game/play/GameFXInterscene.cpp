// The effects that tie an alchemy level to the map: the completed level's glow and its final
// elements, carried over the switch to the map, and the burst over the icon while the map zooms
// into it at the start of a level.
#include "game/play/GameFX.h"

#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Effects/FXManager.h"
#include "game/play/GameFXHost.h"
#include "game/play/IntersceneFX.h"
#include "game/play/StartAlchemyLevelSceneFX.h"
#include "game/scenes/ZoomPath.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{

constexpr const char* kLevelEndName = "AlchemyLevelEnd";
constexpr const char* kAlchemySkeleton = "alchemy_elements";
constexpr const char* kGlowOpening = "complete_effect_activate";
constexpr const char* kGlowLoop = "complete_effect_active";
constexpr const char* kGlowClosing = "complete_effect_deactivate";
constexpr float kGlowMs = 1500.0f;
constexpr float kBurstScale = 2.0f;

using Engine::FXManager::AcquireOneShot;

} // namespace

float GameFX::StartAlchemyLevelEndEffect(Engine::Point point)
{
    auto effect = std::make_unique<IntersceneFX>(kLevelEndName);
    // It stays at the point until the map gives it a path.
    effect->SetPath(FXLayer::Overlay, point, kGlowMs);
    Engine::SpineAnimation* instance = AcquireOneShot(kAlchemySkeleton);
    effect->SetAnimation(instance, "", kGlowOpening, point, false);
    TheFXHost.Add(std::move(effect));
    if (instance == nullptr)
    {
        return 0.0f;
    }
    // The glow settles into a steady loop after its opening.
    if (instance->HasAnimation(kGlowLoop))
    {
        instance->QueueAnimation(kGlowLoop, true);
    }
    instance->keepAcrossScenes = true;
    return instance->GetAnimationLength(kGlowOpening);
}

void GameFX::StartElementInterscene(Engine::Point point, const std::string& name,
                                    Engine::SpineAnimation* instance)
{
    auto effect = std::make_unique<IntersceneFX>(name);
    effect->SetPath(FXLayer::Interface, point,
                    instance != nullptr ? instance->GetDuration() : 0.0f);
    // No names: starting leaves the piece's playing instance as it is.
    effect->SetAnimation(instance, "", "", point, false);
    TheFXHost.Add(std::move(effect));
    if (instance != nullptr)
    {
        instance->keepAcrossScenes = true;
    }
}

void GameFX::StartAlchemyCompleteEffect()
{
    std::vector<IntersceneFX*> carried;
    CollectIntersceneFX(carried);
    for (IntersceneFX* effect : carried)
    {
        if (effect->Name != kLevelEndName)
        {
            continue;
        }
        // Without the closing the current animation plays on.
        Engine::SpineAnimation* instance = effect->Animation;
        if (instance != nullptr && instance->HasAnimation(kGlowClosing))
        {
            instance->SetAnimation(kGlowClosing, false);
        }
        return;
    }
}

void GameFX::StartAlchemyLevelSceneFX(Engine::Point point, const ZoomPath& zoom, float ms)
{
    auto effect = std::make_unique<::StartAlchemyLevelSceneFX>(zoom);
    effect->Layer = FXLayer::Overlay;
    effect->RemainingTime = ms;
    effect->TotalDuration = ms;
    Engine::SpineAnimation* instance = AcquireOneShot("wow_enter");
    effect->SetAnimation(instance, "", "wow_boom", point, false);
    TheFXHost.Add(std::move(effect));
    // Start and end scale stay 1, so the drawing does not change it again.
    if (instance != nullptr)
    {
        instance->SetScale(kBurstScale, kBurstScale);
    }
}
