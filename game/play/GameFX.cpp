/*
 * Builds the moving effects of play and hands them to TheFXHost, which holds them in an active and
 * a delayed list. The score, chip, bomb and element flights share one path: create the effect with
 * what it needs for landing, attach a looping picture at the start point, adjust it, then let
 * StartFlight set the layer, times and path and pass on ownership. The queries look effects up by
 * dynamic type in the active list. DrawLayers walks layers 1 to 6 in order and flushes the shared
 * skeleton and font batches on the way.
 */
#include "game/play/GameFX.h"

#include "Engine/Animation/SpineBatch.h"

#include "Engine/Animation/AnimationCache.h"
#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Effects/BezierSplineFX.h"
#include "Engine/Effects/Easing.h"
#include "Engine/Effects/FXManager.h"
#include "Engine/Fonts/FontManager.h"
#include "Engine/Render/TextureManager.h"
#include "game/board/BaseField.h"
#include "game/board/BoardCell.h"
#include "game/board/LevelDesc.h"
#include "game/play/AlchemyData.h"
#include "game/play/BonusFX.h"
#include "game/play/ChipFlyFX.h"
#include "game/play/FieldTextFX.h"
#include "game/play/GameFXHost.h"
#include "game/play/GameFXParts.h"
#include "game/play/GameSceneHud.h"
#include "game/play/IntersceneFX.h"
#include "game/play/ReactionFX.h"
#include "game/play/ScoreFlyFX.h"
#include "game/scenes/AnimNames.h"
#include "game/scenes/GameAnimations.h"
#include "game/scenes/GameSounds.h"
#include "game/values/CellSize.h"

#include <cmath>
#include <memory>

namespace
{

using GameFXParts::AttachLooping;
using GameFXParts::Centre;
using GameFXParts::Picture;
using GameFXParts::WidthRatio;

constexpr int kFieldFont = 0;
constexpr float kFlightMs = 500.0f;
constexpr float kFieldTextMs = 900.0f;
constexpr float kFieldTextDelayMs = 200.0f;
constexpr float kFieldTextOutline = 5.0f;
constexpr int kChipStand = 0;
constexpr int kChipBreak = 6;
constexpr int kElementIdle = 0;
// The element rests on its last point for the final 5 % of its flight.
constexpr float kElementPathEnd = 0.95f;
// Indexed by the chip state: 0 gives "stand" and 6 gives "break", the two used here, so the order
// of the names must stay in step with kChipStand and kChipBreak.
const char* const kChipStateNames[] = {
    "stand", "hint", "select_tap", "unselect_notap", "up_and_down", "unselect_tap", "break"};

// The skeleton of a chip of the type in one of its states: diamonds, drops and the chips of the
// level's chip set.
Picture ChipPicture(int32_t type, bool bonus, int state)
{
    Picture picture{{}, "default", kChipStateNames[state]};
    if (type == BoardCell::kDiamond)
    {
        picture.skeleton = "diamond";
    }
    else if (type >= BoardCell::kDrop)
    {
        // The drop's number is its distance from kDrop, so the type kDrop + 2 gives "drop2".
        picture.skeleton = "drop" + std::to_string(type - BoardCell::kDrop);
    }
    else if (type < BoardCell::kHole)
    {
        const std::string name = TheLevelDesc.ChipKindName(type);
        picture.skeleton = TheLevelDesc.ChipSet + name;
        if (bonus)
        {
            // Only chips of the level's set have a bonus form: "stand" becomes "stand_bomb", while
            // diamonds and drops ignore the flag.
            picture.animation += "_bomb";
        }
    }
    else
    {
        // Types from kHole up to just below kDrop, the diamond aside, get an empty picture.
        return Picture{};
    }
    return picture;
}

// Starts a prepared flight at full length, with the remaining and the total time both set to ms.
// The effect is moved into the host, so the caller's pointer is null afterwards and everything
// else must be set before the call.
void StartFlight(std::unique_ptr<Engine::BezierSplineFX> effect,
                 const std::vector<Engine::Point>& path, float ms, int layer = FXLayer::Overlay)
{
    effect->Layer = layer;
    effect->RemainingTime = ms;
    effect->TotalDuration = ms;
    effect->SetPoints(path);
    TheFXHost.Add(std::move(effect));
}

// Fills the list with the active effects of the given type, or of a type derived from it, in the
// host's order. The pointers are borrowed: they dangle as soon as the host destroys the effect, so
// the list should not be kept across updates.
template <typename Effect> void CollectActive(std::vector<Effect*>& out)
{
    out.clear();
    for (const std::unique_ptr<Engine::FXBase>& effect : TheFXHost.Active)
    {
        if (auto* found = dynamic_cast<Effect*>(effect.get()))
        {
            out.push_back(found);
        }
    }
}

} // namespace

void GameFX::DrawLayers()
{
    for (int layer = FXLayer::Reaction; layer <= FXLayer::FieldText; ++layer)
    {
        if (layer == FXLayer::FieldText && Engine::FontManager::Loaded)
        {
            // Starts the text layer with empty batches, so that the flush after it draws the
            // floating texts alone.
            Engine::FontManager::ClearCurrentBatches();
        }
        TheFXHost.DrawLayer(layer);
        if (layer >= FXLayer::TileBreak && layer <= FXLayer::ObstacleHit)
        {
            // The batched tiles, chips and obstacles of this layer, under the next one, with the
            // page their regions came from (the field page when they recorded none).
            Engine::Texture* page = Engine::SpineBatch::Page;
            Engine::SpineAnimation::FlushBatchWithTexture(
                page != nullptr ? page : Engine::TextureManager::GetTexture("match3_field.png"));
        }
        if (layer == FXLayer::FieldText && Engine::FontManager::Loaded)
        {
            if (Engine::Font* font = Engine::FontManager::Current())
            {
                // StartFieldText marks its effects as deferred, and this flush draws what they
                // have queued.
                font->FlushBatches(Engine::FontBatch::Deferred);
            }
        }
    }
}

void GameFX::ReleaseHost()
{
    // Destroys the effects without calling OnFinish, so a flight removed here does not deliver
    // what its landing would. Clearing alone keeps the lists' storage; shrink_to_fit asks for that
    // to be released too.
    TheFXHost.Active.clear();
    TheFXHost.Active.shrink_to_fit();
    TheFXHost.Delayed.clear();
    TheFXHost.Delayed.shrink_to_fit();
}

bool GameFX::IsBonusFXRunning()
{
    std::vector<BonusFX*> flights;
    CollectBonusFX(flights);
    return !flights.empty();
}

void GameFX::CollectBonusFX(std::vector<BonusFX*>& out)
{
    // The type searched for is deduced from the list's element type.
    CollectActive(out);
}

void GameFX::CollectBonusTargets(std::vector<BoardPoint>& out)
{
    std::vector<BonusFX*> flights;
    CollectBonusFX(flights);
    out.clear();
    for (const BonusFX* flight : flights)
    {
        out.push_back(flight->Target);
    }
}

void GameFX::CollectIntersceneFX(std::vector<IntersceneFX*>& out)
{
    CollectActive(out);
}

void GameFX::FinishReactionFX()
{
    std::vector<std::unique_ptr<Engine::FXBase>>& active = TheFXHost.Active;
    // Walking backwards means an erase shifts only entries already visited, so none is skipped.
    // The index also stays valid should OnFinish append to the list, where an iterator might not.
    // OnFinish has to come before the erase, which destroys the effect.
    for (size_t i = active.size(); i-- > 0;)
    {
        if (dynamic_cast<ReactionFX*>(active[i].get()) == nullptr)
        {
            continue;
        }
        // The piece lands where the flight stands now.
        active[i]->OnFinish();
        active.erase(active.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void GameFX::StartFieldText(const std::u16string& text, Engine::Point point, int32_t colour)
{
    Engine::Color fill;
    Engine::Color outline;
    GameAnimations::GetChipColor(fill, colour);
    GameAnimations::GetChipOutlineColor(outline, colour);
    Engine::FontManager::SetColor(kFieldFont, fill);
    Engine::Font* font = Engine::FontManager::Current();
    // The outline is written into the font object itself, so it is set only when the field font is
    // the current one. The effect carries its own copy of the outline colour for drawing.
    if (font != nullptr && Engine::FontManager::CurrentFont == kFieldFont)
    {
        font->OutlineEnabled = true;
        font->OutlineColor = outline;
    }
    // A cell high at scale 1.
    const float k = font != nullptr && font->LineHeight > 0.0f ? CellSize / font->LineHeight : 1.0f;
    auto effect = std::make_unique<FieldTextFX>(kFieldTextOutline, outline);
    effect->Text = text;
    effect->FontIndex = kFieldFont;
    effect->StartColor = fill;
    effect->EndColor = Engine::Color{fill.r, fill.g, fill.b, 0.0f};
    // With cells of 80 and a line height of 40, k is 2 and the text grows from scale 1.0 to 1.4,
    // that is from 40 to 56 high. Without a font or a positive line height k is 1 and the scales
    // are 0.5 and 0.7.
    effect->StartTextScale = 0.5f * k;
    effect->EndTextScale = 0.7f * k;
    // The y axis points down, so subtracting makes the text rise: with cells of 80 a text at y 300
    // ends at 252.
    effect->SetPoints({point, Engine::Point{point.x, point.y - 0.6f * CellSize}});
    effect->EasingType = Engine::EaseOut;
    effect->Layer = FXLayer::FieldText;
    effect->RemainingTime = kFieldTextMs;
    effect->TotalDuration = kFieldTextMs;
    effect->Deferred = true;
    TheFXHost.AddDelayed(std::move(effect), kFieldTextDelayMs);
}

void GameFX::StartScoreFly(int32_t points, int32_t countFlag, Engine::Rect cell)
{
    // The slot is read once, at the start; a slot that moves during the 500 ms does not bend the
    // path.
    const Engine::Rect target = GameSceneHud::GetGoalSlotRect(0);
    auto effect = std::make_unique<ScoreFlyFX>(points, countFlag);
    AttachLooping(*effect, Picture{"energy", "default", "stand"}, Centre(cell));
    effect->EndScale = WidthRatio(target, cell);
    StartFlight(std::move(effect), {Centre(cell), Centre(target)}, kFlightMs);
}

void GameFX::StartChipFly(int32_t chipType, BonusKind bonusKind, Engine::Rect cell,
                          int32_t goalItem, bool chain, int32_t goalIndex)
{
    const Engine::Rect target = GameSceneHud::GetGoalSlotRect(goalIndex);
    // The same goal index picks the target slot above and travels with the effect to its landing,
    // so the two cannot disagree.
    auto effect = std::make_unique<ChipFlyFX>(goalItem, chain, goalIndex);
    // The chip as it lay on the board, its bonus picture included.
    AttachLooping(*effect, ChipPicture(chipType, bonusKind != BonusKind::None, kChipStand),
                  Centre(cell));
    effect->EndScale = WidthRatio(target, cell);
    StartFlight(std::move(effect), {Centre(cell), Centre(target)}, kFlightMs);
}

void GameFX::StartDropFly(const BoardCell& cell)
{
    const Engine::Point s = cell.centre;
    // A drop's type also selects its goal point: kDrop + 1 flies to point 1.
    const Engine::Point g = GameSceneHud::GetGoalPoint(cell.type - BoardCell::kDrop);
    Engine::Point c;
    if (TheField != nullptr)
    {
        c = Centre(TheField->FieldRect);
    }
    // The path first dips two cells below the start, then bends halfway between the field's centre
    // and the middle of start and goal. With cells of 80, start (100, 500), goal (300, 100) and
    // centre (400, 300), the inner points are (100, 660) and (300, 300). Without a field, c keeps
    // its default value.
    const std::vector<Engine::Point> path = {
        s,
        Engine::Point{s.x, s.y + 2.0f * CellSize},
        Engine::Point{(c.x + (s.x + g.x) / 2.0f) / 2.0f, (c.y + (s.y + g.y) / 2.0f) / 2.0f},
        g,
    };
    const Picture picture = ChipPicture(cell.type, false, kChipBreak);
    Engine::FXManager::CreateBezierSplineFX(kFlightMs, path, picture.skeleton, picture.skin,
                                            picture.animation, 0.0f);
}

void GameFX::StartBombFly(BoardPoint target, BonusKind kind, const std::vector<Engine::Point>& path,
                          float ms)
{
    auto effect = std::make_unique<BonusFX>(target, kind);
    // An empty path falls back to a default point, since front() on an empty vector is undefined.
    AttachLooping(*effect, Picture{"bomb_fly", "default", "bomb_fly"},
                  path.empty() ? Engine::Point{} : path.front());
    effect->EasingType = Engine::EaseOut;
    GameSounds::PlayUiSound(GameSounds::EffectSound::BonusFly);
    StartFlight(std::move(effect), path, ms);
}

void GameFX::StartElementFly(float startScale, const std::vector<Engine::Point>& path,
                             int32_t elementId, int32_t value, int32_t pictureElement, float ms)
{
    auto effect = std::make_unique<ReactionFX>(elementId, value);
    Picture picture;
    // The picture comes from pictureElement, while elementId goes only into the effect for its
    // landing; the two may differ.
    AnimNames::Element(AlchemyData::GetElementName(pictureElement), kElementIdle, picture.skeleton,
                       picture.skin, picture.animation);
    AttachLooping(*effect, picture, path.empty() ? Engine::Point{} : path.front());
    effect->EasingType = Engine::EaseOut;
    // The end time is a share of the flight: one of 600 ms reaches its last point after 570 ms and
    // rests there for 30.
    effect->EndTime = kElementPathEnd;
    effect->StartScale = startScale;
    effect->EndScale = 1.0f;
    // Not a frame at scale 1 before the first draw.
    if (effect->Animation != nullptr)
    {
        effect->Animation->SetScale(startScale, startScale);
    }
    // Element flights draw in the reaction layer, under the tile, chip and text layers, whereas
    // the other flights started through StartFlight use the overlay.
    StartFlight(std::move(effect), path, ms, FXLayer::Reaction);
}
