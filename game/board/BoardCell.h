#pragma once

#include "Engine/Core/Geometry.h"
#include "game/board/Interpolation.h"
#include "game/values/BonusKind.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
struct GlyphQuad;
}

class CellVisual;
class TileObject;

// The marks of the current move on a cell (BoardCell::mark). A namespace of plain ints like
// LevelMode, so the field stays an int.
namespace CellMark
{
enum : int32_t
{
    None = 0,
    Chained = 1,
    Hit = 2,
    Preview = 3,
    AutoChained = 4,
    BoosterTarget = 6,
};
} // namespace CellMark

// The level-start fall-in path of a chip: input and control points and the fraction of the
// fall-in time at which the chip lands. The effects framework's spline takes it over.
struct FallInPath
{
    // The part of the move done at a fraction of its time: 0 until the start time, 1 from the
    // end time on.
    float PathFraction(float timeFraction) const;

    std::vector<Engine::Point> points;
    std::vector<Engine::Point> controls;
    float startTime = 0.0f;
    float endTime = 0.0f;
};

// One square of the 7 x 7 chain board: what lies in it, the bonuses on its chip, the tile
// layers under it, the marks of the current move, the object on it and its visual.
class BoardCell
{
public:
    // Type codes.
    static constexpr int32_t kJoker = 100;
    static constexpr int32_t kEmpty = 150;
    static constexpr int32_t kHole = 200;
    static constexpr int32_t kBlocker = 201;
    static constexpr int32_t kDiamond = 250;
    static constexpr int32_t kDrop = 300;
    static constexpr float kNotScheduled = -519519.0f;

    BoardCell();
    ~BoardCell();
    BoardCell(const BoardCell&) = delete;
    BoardCell& operator=(const BoardCell&) = delete;

    void Reset();
    // One cell token of a level's Field row.
    void Parse(std::string_view token);
    void SetObstacle(const std::string& name, int32_t count);
    void MoveObstacleTo(BoardCell& destination);
    void OnHitObstacle();
    void Update(float dt, float u);
    void UpdateMovement(float u);
    void Land();

    bool IsHole() const { return type == kHole || type == kBlocker; }
    bool IsSelectable() const;
    bool IsChained() const { return mark == CellMark::Chained || mark == CellMark::AutoChained; }
    bool IsMarkedForRemoval() const { return IsChained() || mark == CellMark::Hit; }
    // Drops out of the move: mark, chain links, removal delay and combined mask.
    void ClearChainLinks();
    bool IsMoving() const { return !movePath.Points.empty() || !fallIn.points.empty(); }
    BonusKind GetBonusKind() const;

    void RefreshVisual();
    void PlayAnimation(int32_t animation);
    void PlayMatchAnimation();
    void PlayIdleAnimation();
    void PlayDestroy();

    // Drawing. The chip and its overlay at the centre of rect, only in the pass whose moving
    // flag matches the cell; a dimmed chip fades from full to 0.65 as level goes from 1 to 0.
    void DrawChip(float level, bool moving, bool full) const;
    // The cell background quad: the left half of the first field tile, the right when selected.
    void AddSelectionQuad(bool selected, std::vector<Engine::GlyphQuad>& quads) const;
    // The pulsing quad of a cell the chain's bonuses will hit.
    void AddBonusQuad(float size, std::vector<Engine::GlyphQuad>& quads) const;

    // One of the three landing sounds, never the same twice in a row.
    static void PlayLandingSound();

    int32_t type = kHole;
    uint32_t bonusMask = 0;
    uint32_t combinedBonusMask = 0;
    int32_t tileLayers = 0;
    int32_t mark = CellMark::None;
    bool predictedHit = false;
    BoardCell* prevInChain = nullptr;
    BoardCell* nextInChain = nullptr;
    bool secondKind = false;
    float removalDelay = kNotScheduled;
    std::unique_ptr<CellVisual> visual;
    Engine::Point centre;
    float scale = 1.0f;
    Engine::Rect rect;
    SquareInterpolation movePath;
    bool diagonalFlag = false;
    FallInPath fallIn;
    float fallInRemaining = 0.0f;
    float fallInTotal = 1.0f;
    bool landingSoundPending = false;
    std::unique_ptr<TileObject> object;
    int32_t scoreValue = 0;
    int32_t delayedAnimation = -1;
    float animationDelay = -1.0f;

private:
    void SetType(int32_t newType);
    void ReadType(std::string_view token);
    void ReadObject(std::string_view token);
    void ReadObjectTimer(std::string_view token);
    void ReadBonuses(std::string_view token);
    void DeleteObject();
    void RefreshObstacleVisual();
};
