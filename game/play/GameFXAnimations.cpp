// The starters of the plain skeletal effects: one animation of a named skeleton at a point, on
// its draw layer.
#include "game/play/GameFX.h"

#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Effects/AnimationFX.h"
#include "Engine/Effects/FXManager.h"
#include "Engine/Platform/FrameTime.h"
#include "Engine/Sound/SoundHost.h"
#include "game/board/AnimNames.h"
#include "game/play/GameSceneHud.h"
#include "game/scenes/GameSounds.h"
#include "game/values/CellSize.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace
{

// The board's tile, obstacle and explosion pictures: the variant that breaks.
constexpr int kBreakVariant = 1;
constexpr float kDegreesPerRadian = 57.29578f;
// Longer lines stretch the six-cell picture further.
constexpr int kLongestLinePicture = 6;

const std::string kAlchemy = "alchemy_elements";

// Duration 0 is the animation's own length.
Engine::AnimationFX* Play(int layer, Engine::Point at, const std::string& skeleton,
                          const std::string& skin, const std::string& animation,
                          float duration = 0.0f, float delay = 0.0f, bool loop = false)
{
    // The result is treated as possibly null: the helpers below test it before touching the
    // effect, and StartLocateBooster passes it to its caller untested.
    return Engine::FXManager::CreateAnimationFX(duration, layer, at, skeleton, skin, animation,
                                                delay, loop);
}

// The batched effects take their pictures from the field atlas; the layer's owner flushes.
void Batch(Engine::AnimationFX* effect)
{
    if (effect != nullptr)
    {
        effect->Deferred = true;
    }
}

float LengthOf(const Engine::AnimationFX* effect)
{
    // A missing effect counts as 0, so callers can add the length to a delay without a test of
    // their own.
    return effect != nullptr ? effect->TotalDuration : 0.0f;
}

// Turned to the angle and stretched along its x axis.
void AlignLine(Engine::AnimationFX* effect, float angle, float stretch)
{
    if (effect == nullptr || effect->Animation == nullptr)
    {
        return;
    }
    // StartLine's angle grows clockwise on the screen, as y points down there; the root rotation
    // is given the opposite sign.
    effect->Animation->SetRootRotation(-angle);
    // Only x is stretched, so a line keeps its thickness whatever its length.
    effect->Animation->SetScale(stretch, 1.0f);
}

} // namespace

void GameFX::StartReaction(Engine::Point point, bool final, float ms)
{
    // The caller's ms replaces the animation's own length; an ms of 0 would fall back to that
    // length.
    Play(FXLayer::Reaction, point, kAlchemy, "", final ? "reaction_start_final" : "reaction_start",
         ms);
}

void GameFX::StartElementCreate(Engine::Point point, bool final, float ms, float delay)
{
    Engine::AnimationFX* effect =
        Play(FXLayer::BoardEffects, point, kAlchemy, "",
             final ? "element_create_final" : "element_create", ms, delay);
    // The field keeps showing this instance as its new piece.
    if (effect != nullptr && effect->Animation != nullptr)
    {
        // Without this the cache could hand the instance to another effect once this one has
        // ended, while the field still shows it.
        effect->Animation->reusable = false;
    }
    const std::string sound(GameSounds::EffectSounds[GameSounds::EffectSound::AlchCreateElement]);
    // The sound is loaded now and played after the same delay as the animation, so that the two
    // start together.
    SoundHost::LoadSound(sound);
    SoundHost::PlaySoundDelayed(delay, sound);
}

void GameFX::StartTileBreak(Engine::Point point, int32_t tileKind)
{
    std::string skeleton, skin, name;
    AnimNames::Tile(tileKind, kBreakVariant, skeleton, skin, name);
    // The tile is drawn through the shared batch, which GameFX::DrawLayers flushes straight after
    // this layer.
    Batch(Play(FXLayer::TileBreak, point, skeleton, skin, name));
}

void GameFX::StartChipBreak(Engine::Point centre, int32_t type)
{
    std::string skeleton, skin, name, second;
    AnimNames::ElementBreak(type, skeleton, skin, name, second);
    Play(FXLayer::ChipBreak, centre, skeleton, skin, name);
    // A type may name a second animation of the same skeleton. It gets an effect of its own at the
    // same point and in the same layer, so both parts play at once.
    if (!second.empty())
    {
        Play(FXLayer::ChipBreak, centre, skeleton, skin, second);
    }
}

void GameFX::StartObstacleHit(Engine::Point point, const std::string& obstacle, int32_t hit)
{
    std::string skeleton, skin, name;
    AnimNames::Obstacle(obstacle, hit, kBreakVariant, skeleton, skin, name);
    Batch(Play(FXLayer::ObstacleHit, point, skeleton, skin, name));
}

void GameFX::StartBombBirth(Engine::Point point, float ms)
{
    Play(FXLayer::BoardEffects, point, "bomb_birth", "default", "bomb_birth", ms);
    GameSounds::PlayUiSound(GameSounds::EffectSound::BonusBirth);
}

void GameFX::StartBombBoom(Engine::Point point)
{
    // Half a frame: the explosion starts with the next effect update.
    Play(FXLayer::BoardEffects, point, "bomb_boom", "default", "bomb_boom", 0.0f,
         Engine::FrameDeltaMs / 2.0f);
    // The sound starts at once; only the picture waits for the half frame.
    GameSounds::PlayUiSound(GameSounds::EffectSound::BonusBoom);
}

void GameFX::StartLine(Engine::Point a, Engine::Point b)
{
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    float angle = 0.0f;
    if (length > 0.0f)
    {
        // acos yields 0 to 180 degrees and loses the sign of dy, so a line going up the screen is
        // mirrored into the other half circle. From (0, 0) to (0, -80) it gives 90, which becomes
        // 270. A line of no length skips the division and keeps angle 0.
        angle = std::acos(dx / length) * kDegreesPerRadian;
        if (dy < 0.0f)
        {
            angle = 360.0f - angle;
        }
    }
    const float cells = CellSize > 0.0f ? length / CellSize : 0.0f;
    // Adding a half before the cast rounds to the nearest whole cell: 3.4 gives 3 and 2.5 gives 3.
    const int rounded = static_cast<int>(cells + 0.5f);
    // The picture's own cell count: a line under half a cell would otherwise divide by zero.
    const int shown = std::clamp(rounded, 1, kLongestLinePicture);
    std::string skeleton, skin, line, smoke;
    // The names are looked up with the unclamped count, so AnimNames::Explosion may receive 0 or a
    // number above 6; the clamped one serves only the stretch.
    AnimNames::Explosion(rounded, skeleton, skin, line, smoke);
    // With cells of 80, a line of 256 is 3.2 cells, shows 3 and stretches by about 1.07. One of
    // 640 is 8 cells, shows 6 and stretches by about 1.33. One of 20 shows 1 and shrinks to 0.25.
    const float stretch = cells / static_cast<float>(shown);
    // Line and smoke share start, angle and stretch so that they stay aligned, though they draw in
    // different layers: the line inside the board's own drawing, the smoke above it.
    AlignLine(Play(0, a, skeleton, skin, line), angle, stretch);
    AlignLine(Play(FXLayer::BoardEffects, a, skeleton, skin, smoke), angle, stretch);
}

void GameFX::StartStarBirth(int32_t stars)
{
    Play(FXLayer::Overlay, GameSceneHud::GetStarPoint(stars), "star_birth", "", "birth2");
}

void GameFX::StartBoosterEffect(int32_t action, int32_t variant, Engine::Point point)
{
    std::string skeleton, skin, name;
    AnimNames::BoosterEffect(action, variant, skeleton, skin, name);
    Play(FXLayer::BoardEffects, point, skeleton, skin, name);
}

Engine::AnimationFX* GameFX::StartLocateBooster(int32_t action, Engine::Point point)
{
    std::string skeleton, skin, name;
    AnimNames::LocateBooster(action, skeleton, skin, name);
    // The returned effect is the caller's handle for ending the loop, unlike the loading
    // indicator, which is stopped by skeleton name and point.
    return Play(FXLayer::BoardEffects, point, skeleton, skin, name,
                Engine::FXManager::kLoopingDurationMs, 0.0f, true);
}

float GameFX::StartLevelEndCharacter(Engine::Point point, bool won, float speed, float delay)
{
    Engine::AnimationFX* effect =
        won ? Play(FXLayer::Overlay, point, "character_water", "", "end_level_fm", 0.0f, delay)
            : Play(FXLayer::Overlay, point, "character_fire", "", "fail_level_alchemy", 0.0f,
                   delay);
    // The length at the instance's own speed, before the fast-forward is applied.
    const float result = delay + LengthOf(effect);
    if (effect != nullptr && effect->Animation != nullptr)
    {
        effect->Animation->SetStateTimeScale(speed);
    }
    // The speed does not shorten this value: a delay of 300 and a length of 2000 give 2300 at
    // speed 2 as well. Without an effect only the delay remains.
    return result;
}

Engine::SpineAnimation* GameFX::StartAlchemyTaskIntro(Engine::Point point, float& first,
                                                      float& second)
{
    // Both lengths are cleared before the early return, so the caller reads 0 rather than old
    // values when the character is missing.
    first = 0.0f;
    second = 0.0f;
    Engine::AnimationFX* effect =
        Play(FXLayer::Overlay, point, "character_water", "", "start_level_alchemy1");
    if (effect == nullptr || effect->Animation == nullptr)
    {
        return nullptr;
    }
    Engine::SpineAnimation* instance = effect->Animation;
    first = LengthOf(effect);
    // A null result means the second animation could not be queued; its length then stays 0 and
    // the first still plays.
    if (instance->QueueAnimation("start_level_alchemy2", false) != nullptr)
    {
        second = instance->GetAnimationLength("start_level_alchemy2");
    }
    return instance;
}

float GameFX::StartAlchemyFailCharacter(Engine::Point point)
{
    return LengthOf(Play(FXLayer::Overlay, point, "character_fire", "", "fail_level_alchemy"));
}

void GameFX::StartLoadingIndicator(Engine::Point point)
{
    Play(FXLayer::Overlay, point, "loading", "", "idle", 0.0f, 0.0f, true);
}

void GameFX::StopLoadingIndicator(Engine::Point point)
{
    // No handle is kept from the start, so the name here must match the skeleton that
    // StartLoadingIndicator plays.
    Engine::FXManager::StopAnimationFX("loading", point);
}

void GameFX::StartMapFX(Engine::Point point)
{
    // Plays once for the animation's own length, in the overlay layer above the scene.
    Play(FXLayer::Overlay, point, kAlchemy, "", "mapfx");
}
