#pragma once

#include "Engine/Core/Geometry.h"
#include "game/board/CellList.h"
#include "game/values/BonusKind.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{
class AnimationFX;
class FX;
class SpineAnimation;
} // namespace Engine
class BoardCell;
class BonusFX;
class IntersceneFX;
class ZoomPath;

// The draw layers of TheFXHost: 0 inside the board's own drawing, 1 to 6 under the scene's own
// drawing (GameFX::DrawLayers), 7 and 8 over everything, dialogs included (the main loop).
namespace FXLayer
{
enum : int
{
    // The lower half of a line explosion.
    Board = 0,
    // Alchemy reaction starts and element flights.
    Reaction = 1,
    // Layers 2 to 4 draw through the shared skeleton batch, flushed after each.
    TileBreak = 2,
    ChipBreak = 3,
    ObstacleHit = 4,
    // Bonus births and explosions, line explosions, boosters, element creation.
    BoardEffects = 5,
    // Floating field texts, with the font batch drawn after the layer.
    FieldText = 6,
    // Characters, stars, the loading spinner, the flights, the alchemy end effects.
    Overlay = 7,
    // Diamond flights to the interface, the element carried to the map.
    Interface = 8,
};
} // namespace FXLayer

// The starters of the game's effects, each building one kind of effect for TheFXHost, and the
// queries that look running effects up by type.
class GameFX
{
public:
    // Draws the active effects of layers 1 to 6.
    static void DrawLayers();
    // Frees the host's lists at exit.
    static void ReleaseHost();

    // Only the active list counts; a delayed effect is not found.
    static bool IsBonusFXRunning();
    static void CollectBonusFX(std::vector<BonusFX*>& out);
    // The target cells of the bonus flights, duplicates kept.
    static void CollectBonusTargets(std::vector<BoardPoint>& out);
    static void CollectIntersceneFX(std::vector<IntersceneFX*>& out);
    // Lands every element flight now, where it stands, and removes it.
    static void FinishReactionFX();

    // Flights.
    // The points of a cleared cell rising from the point in the colours of the chip colour;
    // shown 200 ms later.
    static void StartFieldText(const std::u16string& text, Engine::Point point, int32_t colour);
    // Points flying from the cell square to the score; added when they land.
    static void StartScoreFly(int32_t points, int32_t countFlag, Engine::Rect cell);
    // A chip flying from the cell square to the goal slot; the goal counts when it lands.
    static void StartChipFly(int32_t chipType, BonusKind bonusKind, Engine::Rect cell,
                             int32_t goalItem, bool chain, int32_t goalIndex);
    // A drop collected at the bottom flying to its goal.
    static void StartDropFly(const BoardCell& cell);
    // A bonus flying along the path to the target chip, whose bonus it becomes when it lands.
    static void StartBombFly(BoardPoint target, BonusKind kind,
                             const std::vector<Engine::Point>& path, float ms);
    // An element flying along the path onto the alchemy field, growing from the start scale to
    // 1 and resting on the last point for the final 5 %; the piece of `elementId` (0: none, only
    // the picture of `pictureElement` flies) lands on the field with the value.
    static void StartElementFly(float startScale, const std::vector<Engine::Point>& path,
                                int32_t elementId, int32_t value, int32_t pictureElement, float ms);

    // Plain skeletal effects.
    static void StartReaction(Engine::Point point, bool final, float ms);
    static void StartElementCreate(Engine::Point point, bool final, float ms, float delay);
    static void StartTileBreak(Engine::Point point, int32_t tileKind);
    // A chip of the type breaking at a point.
    static void StartChipBreak(Engine::Point centre, int32_t type);
    static void StartObstacleHit(Engine::Point point, const std::string& obstacle, int32_t hit);
    static void StartBombBirth(Engine::Point point, float ms);
    static void StartBombBoom(Engine::Point point);
    // A line explosion from a to b.
    static void StartLine(Engine::Point a, Engine::Point b);
    // The birth of a new star on the score bar.
    static void StartStarBirth(int32_t stars);
    static void StartBoosterEffect(int32_t action, int32_t variant, Engine::Point point);
    // Looping until the caller finishes it.
    static Engine::AnimationFX* StartLocateBooster(int32_t action, Engine::Point point);
    // Ms until the character has played, from now.
    static float StartLevelEndCharacter(Engine::Point point, bool won, float speed, float delay);
    // Both lengths in ms, 0 for a missing animation; none without the skeleton.
    static Engine::SpineAnimation* StartAlchemyTaskIntro(Engine::Point point, float& first,
                                                         float& second);
    // The animation's length in ms.
    static float StartAlchemyFailCharacter(Engine::Point point);
    // Looping until stopped at the same point.
    static void StartLoadingIndicator(Engine::Point point);
    static void StopLoadingIndicator(Engine::Point point);
    // The burst where a carried effect lands on the map.
    static void StartMapFX(Engine::Point point);

    // Diamonds flying into the purse, which changes (and "settings.txt" is written) only as each
    // lands.
    // A diamond destroyed on the board: it flies as long as the counter's activation lasts.
    static void StartFieldDiamondFly(Engine::Rect from);
    // Ten flights from the tutorial panel, 50 ms apart, whose amounts add up to the grant.
    static void StartTutorialDiamondFly(int32_t amount);
    // One flight carrying a reward from the rect that granted it.
    static void StartDiamondFly(Engine::Rect from, int32_t amount);
    // The common set-up of the tutorial and reward flights; a delay above 0 holds the flight.
    static void LaunchDiamondFly(const std::vector<Engine::Point>& path,
                                 std::unique_ptr<Engine::FX> effect, float delay);
    // Every diamond flight still in the air or waiting lands now, so that deleting every effect
    // (at exit, or when the screen mode changes) loses no diamonds.
    static void LandPendingDiamondFlights();
    // Lands the pending diamond flights, then deletes every effect of both lists.
    static void DeleteAllEffects();

    // Effects that tie an alchemy level to the map.
    // The completed level's glow, carried to the map; the ms of its opening, 0 without a picture.
    static float StartAlchemyLevelEndEffect(Engine::Point point);
    // A final element carried to the map with the piece's own playing instance.
    static void StartElementInterscene(Engine::Point point, const std::string& name,
                                       Engine::SpineAnimation* instance);
    // The carried glow closes; nothing without one.
    static void StartAlchemyCompleteEffect();
    // The burst over the level icon, drawn through the zoom of the start of the level.
    static void StartAlchemyLevelSceneFX(Engine::Point point, const ZoomPath& zoom, float ms);
};
