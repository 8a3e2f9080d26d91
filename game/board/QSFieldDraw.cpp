// The chain board's drawing: the cells placed for the frame, their border variants, the idle chip
// animations, the chips with their dimming, and the frame's drawing stage by stage, from the
// level's background to the start-booster icon.
#include "game/board/QSField.h"

#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Platform/FrameTime.h"
#include "Engine/Platform/Random.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/SpriteSheets.h"
#include "Engine/Render/Texture.h"
#include "game/board/BoardEvents.h"
#include "game/board/CellFrame.h"
#include "game/board/CellVisual.h"
#include "game/board/LevelDesc.h"
#include "game/board/Polyline.h"
#include "game/board/TileObject.h"
#include "game/scenes/GameTextures.h"
#include "game/values/CellSize.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

using Engine::GlyphQuad;
using Engine::Graphics;

constexpr float kDimFadeMs = 100.0f;
// With centres one cell apart both ways, diagonal neighbours lie about 1.414 cells from each
// other, so this length carries the link slightly past both centres.
constexpr float kDiagonalLink = 1.44f;
constexpr float kPendingIconSize = 0.75f;
constexpr float kBoosterIconSize = 2.0f;
constexpr int32_t kLastIconBooster = 12;
// The default background of the match-3 levels.
constexpr size_t kLevelBackground = 1;

// One batch call for the quads of one texture; the list is emptied for the next group.
void Flush(std::vector<GlyphQuad>& quads, Engine::Texture* texture)
{
    if (!quads.empty() && texture != nullptr)
    {
        Graphics::BindTexture(texture);
        Graphics::DrawQuadBatch(quads, Engine::Point{1.0f, 1.0f});
    }
    // The list is emptied even when there was no texture to draw with; otherwise the leftover
    // quads would join the next group and be drawn with that group's texture.
    quads.clear();
}

// The skeleton may be null, in which case nothing is drawn. The position is set right before each
// draw, so callers need not keep it up to date when a cell's content changes.
void DrawSkeleton(Engine::SpineAnimation* skeleton, Engine::Point at)
{
    if (skeleton != nullptr)
    {
        skeleton->position = at;
        skeleton->Draw(false, Engine::ColorWhite);
    }
}

Engine::Point RectCentre(const Engine::Rect& r)
{
    return Engine::Point{(r.x0 + r.x1) / 2.0f, (r.y0 + r.y1) / 2.0f};
}

Engine::Rect Square(Engine::Point centre, float half)
{
    return Engine::Rect{centre.x - half, centre.y - half, centre.x + half, centre.y + half};
}

// A null cell counts as a hole, so the border masks can ask for neighbours beyond the board's edge
// without checking bounds first.
bool IsMissing(const BoardCell* cell)
{
    return cell == nullptr || cell->IsHole();
}

// The link quad from an earlier chain cell to the later one: straight links one cell long,
// diagonal ones 1.44. The sheet's frames run along +u, so a link pointing the other way is
// mirrored.
GlyphQuad LinkQuad(Engine::Point from, Engine::Point to, const Engine::Rect& frame)
{
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    // Both offsets must exceed one unit, so a small rounding difference across a straight link
    // doesn't turn it into a diagonal one.
    const bool diagonal = std::fabs(dx) > 1.0f && std::fabs(dy) > 1.0f;
    float angle = 0.0f;
    if (diagonal)
    {
        // Offsets of equal sign lie on the 45 degree axis, offsets of opposite sign on the 135
        // degree one. The angle names only the axis; which way along it the link points is settled
        // by the test below.
        angle = (dx > 0.0f) == (dy > 0.0f) ? 45.0f : 135.0f;
    }
    else if (std::fabs(dy) > std::fabs(dx))
    {
        angle = 90.0f;
    }
    const float radians = angle * 3.14159265f / 180.0f;
    // The dot product of the link with its axis is negative when the link runs against it. For a
    // link to the left, dx = -10 at angle 0 gives -10, so it is mirrored; for dx = -10, dy = 10 at
    // 135 degrees it is about 14, so it is not.
    const bool forward = dx * std::cos(radians) + dy * std::sin(radians) >= 0.0f;
    const float halfLength = (diagonal ? kDiagonalLink : 1.0f) * CellSize / 2.0f;
    const float halfWidth = CellSize / 4.0f;
    const Engine::Point centre{(from.x + to.x) / 2.0f, (from.y + to.y) / 2.0f};
    GlyphQuad quad;
    // The rect is laid out as if the link were horizontal, with its length along x; the quad's
    // angle then turns it onto the axis.
    quad.rect = Engine::Rect{centre.x - halfLength, centre.y - halfWidth, centre.x + halfLength,
                             centre.y + halfWidth};
    quad.uv = forward ? frame : Engine::Rect{frame.x1, frame.y0, frame.x0, frame.y1};
    quad.angle = angle;
    quad.color = Engine::ColorWhite;
    return quad;
}

// The chain sheet's frame at a time, row by row.
Engine::Rect SheetFrame(const Engine::SpriteSheet& sheet, float ms)
{
    const int cells = sheet.sizeX * sheet.sizeY;
    // An empty sheet or one without a duration would divide by zero below, so the whole texture
    // serves as its single frame.
    if (sheet.sizeX <= 0 || sheet.sizeY <= 0 || sheet.time <= 0)
    {
        return Engine::Rect{0.0f, 0.0f, 1.0f, 1.0f};
    }
    // The remainder stays below sheet.time, so the integer division never reaches the frame count.
    // With 4 x 2 frames over 800 ms, 2250 ms gives phase 650 and 650 * 8 / 800 = frame 6 of 0 to
    // 7.
    const int phase = static_cast<int>(ms) % sheet.time;
    return GameTextures::CellUV(phase * cells / sheet.time, sheet.sizeX, sheet.sizeY);
}

// Every cell, row by row.
template <typename Visit> void EachCell(QSField& field, Visit visit)
{
    for (BoardCell(&row)[QSField::kSize] : field.Cells)
    {
        for (BoardCell& cell : row)
        {
            visit(cell);
        }
    }
}

// The level's background, or the default one, over the whole screen; then the decorations.
void DrawBackground()
{
    Engine::Texture* background = TheLevelDesc.BackgroundTexture != nullptr
                                      ? TheLevelDesc.BackgroundTexture
                                      : GameTextures::GetBackground(kLevelBackground);
    if (background != nullptr)
    {
        Graphics::BindTexture(background);
        Graphics::DrawScreenCover(
            Engine::Point{Graphics::ScreenWidth / 2.0f, Graphics::ScreenHeight / 2.0f},
            Engine::ColorWhite);
    }
    TheLevelDesc.DrawDecals();
}

// Cell backgrounds as a checkerboard.
void DrawCellBackgrounds(QSField& field, std::vector<GlyphQuad>& quads)
{
    for (int32_t r = 0; r < QSField::kSize; ++r)
    {
        for (int32_t c = 0; c < QSField::kSize; ++c)
        {
            // The flag differs between any two side-by-side cells: (0,0) gets false, (0,1) and
            // (1,0) get true, (1,1) false again.
            field.Cells[r][c].AddSelectionQuad((r + c) % 2 == 1, quads);
        }
    }
    Flush(quads,
          GameTextures::FieldTileTextures.empty() ? nullptr : GameTextures::FieldTileTextures[0]);
}

// The tile layers' skeletons, single layers first.
void DrawTileLayers(QSField& field)
{
    // Two full passes over the board, so that every double-layer skeleton is drawn after all the
    // single-layer ones, wherever the cells lie. Cells with any other layer count draw nothing
    // here.
    for (const int32_t layers : {1, 2})
    {
        EachCell(field,
                 [layers](BoardCell& cell)
                 {
                     if (cell.tileLayers == layers && !cell.IsHole())
                     {
                         DrawSkeleton(cell.visual->tileSkeleton, cell.centre);
                     }
                 });
    }
}

// The pulsing quads of the cells the chain's bonuses will hit.
void DrawBonusHitPreview(QSField& field, std::vector<GlyphQuad>& quads)
{
    EachCell(field, [&quads](BoardCell& cell) { cell.AddBonusQuad(CellSize, quads); });
    Flush(quads, GameTextures::GetSelectPredictionTexture());
}

// Drop exits, in drops mode only.
void DrawDropExits(QSField& field)
{
    if (TheLevelDesc.Mode == LevelMode::Drops)
    {
        EachCell(field,
                 [](BoardCell& cell) { DrawSkeleton(cell.visual->effectSkeleton, cell.centre); });
    }
}

// Chain links, from the head back along the previous links; none during the removal.
void DrawChainLinks(QSField& field, std::vector<GlyphQuad>& quads)
{
    const Engine::SpriteSheet* connect = GameTextures::GetChipConnectSprite();
    const BoardCell* head = field.GetCell(field.ChainHead);
    if (field.State == QSField::Removal || connect == nullptr || head == nullptr)
    {
        return;
    }
    const Engine::Rect frame = SheetFrame(*connect, field.ElapsedMs);
    // The walk ends at the cell without a previous link. A chain of one cell therefore adds no
    // quad, and a chain of n cells adds n - 1.
    for (const BoardCell* later = head; later->prevInChain != nullptr; later = later->prevInChain)
    {
        quads.push_back(
            LinkQuad(RectCentre(later->prevInChain->rect), RectCentre(later->rect), frame));
    }
    Flush(quads, connect->texture);
}

// The rotating frames of the cells being removed, during the removal only while pending.
void DrawRemovalFrames(QSField& field, std::vector<GlyphQuad>& quads)
{
    EachCell(field,
             [&field, &quads](BoardCell& cell)
             {
                 // Outside the removal state this is true for any cell. During the removal it
                 // turns false cell by cell as each one's delay runs out, so the frames disappear
                 // in the order the cells go.
                 const bool pending = field.State != QSField::Removal || cell.removalDelay > 0.0f;
                 if (!cell.IsHole() && cell.type != BoardCell::kEmpty && pending)
                 {
                     CellFrame::AddQuads(cell, quads);
                 }
             });
    Flush(quads, GameTextures::ElementHighlightTexture);
}

// The skeletons of the objects on playable cells.
void DrawObjects(QSField& field)
{
    EachCell(field,
             [](BoardCell& cell)
             {
                 if (!cell.IsHole() && cell.object != nullptr)
                 {
                     DrawSkeleton(cell.visual->obstacleSkeleton, cell.centre);
                 }
             });
}

// The bonus the chain will earn, on the head cell's top-right corner.
void DrawPendingBonusIcon(QSField& field, std::vector<GlyphQuad>& quads)
{
    const BoardCell* head = field.GetCell(field.ChainHead);
    if (head == nullptr)
    {
        return;
    }
    // Only the first bonus kind with a count is shown, and once: counts of 0, 2, 1 draw the icon
    // of index 1 and stop there.
    for (size_t k = 0; k < field.PendingBonusCounts.size(); ++k)
    {
        if (field.PendingBonusCounts[k] < 1)
        {
            continue;
        }
        GlyphQuad quad;
        // Screen y grows downwards, so subtracting half a cell moves up to the top edge. The icon
        // is centred on the corner and so reaches into the neighbouring cells.
        const Engine::Point corner{head->centre.x + CellSize / 2.0f,
                                   head->centre.y - CellSize / 2.0f};
        quad.rect = Square(corner, kPendingIconSize * CellSize / 2.0f);
        quad.uv = Engine::Rect{0.0f, 0.0f, 1.0f, 1.0f};
        quad.color = Engine::ColorWhite;
        quads.push_back(quad);
        Flush(quads, GameTextures::GetBonusPredictionTexture(static_cast<int>(k)));
        break;
    }
}

// The first start booster fades in at the field centre, while the start bonuses are shown.
void DrawStartBoosterIcon(QSField& field, std::vector<GlyphQuad>& quads)
{
    const std::vector<int32_t>& boosters = TheLevelDesc.StatRecord.StartBoosters;
    const float duration = field.StateDurations[QSField::StartBonuses];
    // The duration must be positive because the opacity below divides by it, and the booster's
    // number must be one that has an icon.
    if (field.State == QSField::StartBonuses && !boosters.empty() && boosters[0] >= 0 &&
        boosters[0] <= kLastIconBooster && duration > 0.0f)
    {
        GlyphQuad quad;
        quad.rect = Square(RectCentre(field.FieldRect), kBoosterIconSize * CellSize / 2.0f);
        quad.uv = Engine::Rect{0.0f, 0.0f, 1.0f, 1.0f};
        // StateTimer counts down, so the opacity rises: with a duration of 800 ms and 200 ms left
        // it is 1 - 0.25 = 0.75, and it reaches 1 as the state ends.
        quad.color = Engine::Color{1.0f, 1.0f, 1.0f, 1.0f - field.StateTimer / duration};
        quads.push_back(quad);
        Flush(quads, GameTextures::GetBoosterTexture(boosters[0], false, TheLevelDesc.IsTimed()));
    }
}

} // namespace

float QSField::GetDimAlpha()
{
    return DimAlphaFor(State == Intro || State == GoalShown || State == TasksShown);
}

// Writes each cell's rect for this frame, which the later drawing stages rely on. A move path
// takes precedence over a fall-in path, and a cell with neither rests at its centre.
void QSField::UpdateCellRects()
{
    const float p = State == Input ? 1.0f : GetStateProgress();
    for (BoardCell(&row)[kSize] : Cells)
    {
        for (BoardCell& cell : row)
        {
            Engine::Point at = cell.centre;
            if (!cell.movePath.Points.empty())
            {
                cell.movePath.GetPoint(at, 1.0f - p);
            }
            else if (!cell.fallIn.points.empty())
            {
                // A fall-in may have a total of zero, so 1 stands in for it to avoid dividing by
                // zero. With a total of 500 ms and 125 ms left, the time fraction is 0.75, which
                // PathFraction turns into a share of the path.
                const float total = cell.fallInTotal > 0.0f ? cell.fallInTotal : 1.0f;
                at = Polyline::PointAtFraction(
                    cell.fallIn.points,
                    cell.fallIn.PathFraction(1.0f - cell.fallInRemaining / total));
            }
            cell.rect = Square(at, cell.scale * CellSize / 2.0f);
        }
    }
}

// Bits 1, 2, 4 and 8 stand for a missing neighbour above, below, left and right; 0x10, 0x20, 0x40
// and 0x80 for the corners up-left, up-right, down-left and down-right. A corner needs both its
// sides and the diagonal cell missing. On a board without holes, cell (0,0) gives 1 + 4 + 0x10 =
// 0x15.
uint32_t QSField::GetEdgeMask(int32_t row, int32_t column)
{
    const auto missing = [this, row, column](int32_t dr, int32_t dc)
    { return IsMissing(GetCell(row + dr, column + dc)); };
    uint32_t mask = 0;
    mask |= missing(-1, 0) ? 1u : 0u;
    mask |= missing(1, 0) ? 2u : 0u;
    mask |= missing(0, -1) ? 4u : 0u;
    mask |= missing(0, 1) ? 8u : 0u;
    mask |= missing(-1, 0) && missing(0, -1) && missing(-1, -1) ? 0x10u : 0u;
    mask |= missing(-1, 0) && missing(0, 1) && missing(-1, 1) ? 0x20u : 0u;
    mask |= missing(1, 0) && missing(0, -1) && missing(1, -1) ? 0x40u : 0u;
    mask |= missing(1, 0) && missing(0, 1) && missing(1, 1) ? 0x80u : 0u;
    return mask;
}

// The counterpart for holes, using the same corner bits but never the side bits. A corner is set
// when both cells beside it are playable; the diagonal cell itself is not tested.
uint32_t QSField::GetCornerMask(int32_t row, int32_t column)
{
    const auto playable = [this, row, column](int32_t dr, int32_t dc)
    { return !IsMissing(GetCell(row + dr, column + dc)); };
    uint32_t mask = 0;
    mask |= playable(-1, 0) && playable(0, -1) ? 0x10u : 0u;
    mask |= playable(-1, 0) && playable(0, 1) ? 0x20u : 0u;
    mask |= playable(1, 0) && playable(0, -1) ? 0x40u : 0u;
    mask |= playable(1, 0) && playable(0, 1) ? 0x80u : 0u;
    return mask;
}

void QSField::ApplyBorderVariants()
{
    for (int32_t r = 0; r < kSize; ++r)
    {
        for (int32_t c = 0; c < kSize; ++c)
        {
            BoardCell& cell = Cells[r][c];
            const uint32_t mask = cell.IsHole() ? GetCornerMask(r, c) : GetEdgeMask(r, c);
            // The down-right corner wins over the right side, and that over the bottom. The
            // bottom-right cell of a board without holes has mask 0x8A and gets variant 3; a hole
            // can only get 3 or 0, since its mask has no side bits.
            cell.visual->tileVariant = (mask & 0x80u) ? 3 : (mask & 8u) ? 2 : (mask & 2u) ? 1 : 0;
        }
    }
}

void QSField::PlayIdleAnimation(float dt)
{
    IdleAnimationTimer -= dt;
    if (IdleAnimationTimer > 0.0f)
    {
        return;
    }
    // The next try comes 200 to 350 ms later. The timer is reloaded before a chip is looked for,
    // so a try that finds none also waits for the next turn.
    IdleAnimationTimer = 200.0f + 150.0f * static_cast<float>(Engine::GameRand()) /
                                      static_cast<float>(Engine::GameRandMax);
    // Six random picks at most keep the cost fixed when few chips qualify; a crowded or busy board
    // may simply skip a turn.
    for (int attempt = 0; attempt < 6; ++attempt)
    {
        const int32_t column = Engine::GameRand() % kSize;
        const int32_t row = Engine::GameRand() % kSize;
        BoardCell& cell = Cells[row][column];
        const bool plainChip = cell.type >= 0 && cell.type < BoardCell::kJoker;
        const bool resting = cell.visual->chipAnimation == 0 && !cell.IsMoving();
        if (plainChip && !cell.IsChained() && cell.bonusMask == 0 && resting)
        {
            cell.PlayIdleAnimation();
            return;
        }
    }
}

void QSField::DrawChips(bool moving, bool bonusOnly)
{
    if (State == Won)
    {
        return;
    }
    const bool noFilter = HasNoColourFilter();
    const float level = std::clamp(DimFadeTimer / kDimFadeMs, 0.0f, 1.0f);
    // Chips without a bonus are drawn first and those with one second, so a bonus chip overlaps
    // its plain neighbours whatever their order on the board.
    for (const bool bonusPass : {false, true})
    {
        if (bonusOnly && !bonusPass)
        {
            continue;
        }
        for (int32_t r = 0; r < kSize; ++r)
        {
            for (int32_t c = 0; c < kSize; ++c)
            {
                BoardCell& cell = Cells[r][c];
                if (cell.IsHole() || cell.type == BoardCell::kEmpty)
                {
                    continue;
                }
                // Once the scatter time is over, a chip that has finished its flight is no longer
                // drawn. Cells with an object did not scatter and keep their chip.
                if (State == WinBurst && ScatterTimer <= 0.0f && !cell.IsMoving() &&
                    cell.object == nullptr)
                {
                    continue;
                }
                const bool hasBonus = cell.bonusMask != 0 || cell.combinedBonusMask != 0;
                // A bonus-only call comes after the objects have been drawn, so it leaves out
                // cells holding one; otherwise the chip would cover its own object.
                if (hasBonus != bonusPass || (bonusOnly && cell.object != nullptr))
                {
                    continue;
                }
                // Full brightness is decided in order: no filter lights every chip, otherwise the
                // chip's colour must be in the chain's colours. Types outside that table start
                // dimmed.
                bool full = noFilter;
                if (!noFilter && cell.type >= 0 &&
                    cell.type < static_cast<int32_t>(ChainColours.size()))
                {
                    full = ChainColours[static_cast<size_t>(cell.type)];
                }
                // Jokers, chained chips and diamonds that the hit map covers stay bright whatever
                // the filter says. The map is stored row by row, so row 2, column 3 of seven
                // columns is entry 17.
                if (cell.type == BoardCell::kJoker || cell.IsChained() ||
                    (cell.type == BoardCell::kDiamond &&
                     HitMap[static_cast<size_t>(r * kSize + c)]))
                {
                    full = true;
                }
                // This comes last on purpose: under a filter, a chip beneath an object is dimmed
                // even if the tests above lit it.
                if (!noFilter && cell.object != nullptr)
                {
                    full = false;
                }
                cell.DrawChip(level, moving, full);
            }
        }
    }
}

void QSField::Draw()
{
    // The fade runs on frame time in every state and stops at zero, while idle animations below
    // start only when the board awaits input.
    DimFadeTimer = std::max(0.0f, DimFadeTimer - Engine::FrameDeltaMs);
    if (State == Input)
    {
        PlayIdleAnimation(Engine::FrameDeltaMs);
    }
    // One quad list for the frame, emptied by each stage's batch.
    std::vector<GlyphQuad> quads;
    DrawBackground();
    DrawCellBackgrounds(*this, quads);
    DrawTileLayers(*this);
    DrawBonusHitPreview(*this, quads);
    DrawDropExits(*this);
    // The board's effect layer.
    BoardEvents::DrawBoardEffects();
    DrawChainLinks(*this, quads);
    // The cells placed for the frame, then their removal frames.
    UpdateCellRects();
    DrawRemovalFrames(*this, quads);
    // Resting chips.
    DrawChips(false, false);
    // Objects go over the resting chips and hide what lies beneath them. The bonus-only call
    // further down then repeats the bonus chips of cells without an object, so that no
    // neighbouring object overlaps them.
    DrawObjects(*this);
    DrawPendingBonusIcon(*this, quads);
    // Bonus chips above the objects, then everything in motion on top.
    DrawChips(false, true);
    DrawChips(true, false);
    DrawStartBoosterIcon(*this, quads);
}
