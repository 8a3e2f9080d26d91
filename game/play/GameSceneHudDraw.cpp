// The game scene's HUD: mounts, gradients, the moves and time panel, the goal slots, the chain
// hint, the score bar, the score digits and the points that effects fly to.

#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Core/StringUtils.h"
#include "Engine/Fonts/FontManager.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Texture.h"
#include "game/board/BaseField.h"
#include "game/board/LevelDesc.h"
#include "game/board/QSField.h"
#include "game/play/GameScene.h"
#include "game/play/GameSceneHud.h"
#include "game/play/HudGeometry.h"
#include "game/scenes/GUIControl.h"
#include "game/scenes/GameAnimations.h"
#include "game/scenes/MainLoopShared.h"
#include "game/scenes/ResourceBar.h"
#include "game/values/CellSize.h"
#include "game/values/LevelProgress.h"

#include <algorithm>
#include <cmath>

using HudGeometry::Centre;
using HudGeometry::Moved;
using HudGeometry::Size;

namespace
{

constexpr Engine::Rect kFullUV{0.0f, 0.0f, 1.0f, 1.0f};
// The chain board's height in cells: its rows shrink a little towards the top.
constexpr float kFieldRowsHigh = 6.8425f;

// A square screen counts as landscape, since the comparison is strict. FieldArea and
// FitFieldBesideHud repeat the same strict test, so all of them must change together or the mounts
// and the board would disagree about the axis.
bool IsPortrait()
{
    return Engine::Graphics::ScreenHeight > Engine::Graphics::ScreenWidth;
}

Engine::Point Top()
{
    return GameSceneHud::TopAnchor(Engine::Graphics::ScreenWidth, Engine::Graphics::ScreenHeight);
}

Engine::Point Bottom()
{
    return GameSceneHud::BottomAnchor(Engine::Graphics::ScreenWidth,
                                      Engine::Graphics::ScreenHeight);
}

// The white colour leaves the texture untinted. A uv rect with swapped edges mirrors the picture,
// which DrawMounts uses for the second gradient.
Engine::GlyphQuad Quad(const Engine::Rect& rect, const Engine::Rect& uv)
{
    Engine::GlyphQuad quad;
    quad.rect = rect;
    quad.uv = uv;
    quad.color = Engine::ColorWhite;
    return quad;
}

// Gives only the picture; the place comes separately from HudRect. That lets one texture be drawn
// over several differently named rects. The result is null when the layout has no such control.
Engine::Texture* TextureOf(GameScene& scene, const std::string& name)
{
    const GUIControl* control = scene.FindControl(name);
    return control != nullptr ? control->Texture : nullptr;
}

// The texture over the rect turned by the angle (degrees, clockwise on screen) about the middle of
// the rect's bottom edge.
void DrawTurnedAboutBottom(Engine::Texture* texture, const Engine::Rect& rect, float degrees)
{
    const float pivotX = (rect.x0 + rect.x1) * 0.5f;
    // Screen y grows downwards, so the larger y is the bottom edge whichever way round the rect is
    // stored.
    const float pivotY = std::max(rect.y0, rect.y1);
    const float a = degrees * 3.14159265f / 180.0f;
    const float c = std::cos(a);
    const float s = std::sin(a);
    // With y pointing down this rotation looks clockwise. A corner 10 above the pivot (dx 0, dy
    // -10) turned by 90 degrees lands at dx 10, dy 0, which is to the right of the pivot.
    auto turned = [&](float x, float y)
    {
        const float dx = x - pivotX;
        const float dy = y - pivotY;
        return Engine::Point3{pivotX + dx * c - dy * s, pivotY + dx * s + dy * c,
                              Engine::Graphics::kDepth};
    };
    Engine::Graphics::BindTexture(texture);
    Engine::Graphics::DrawQuad(turned(rect.x0, rect.y0), turned(rect.x1, rect.y0),
                               turned(rect.x0, rect.y1), turned(rect.x1, rect.y1), kFullUV,
                               Engine::ColorWhite, Engine::ColorWhite, Engine::ColorWhite,
                               Engine::ColorWhite);
}

} // namespace

// The answer depends on LayoutOffset at the moment of the call, so the same name gives another
// rect under the top anchor than under the bottom one. Set the anchor that the control belongs to
// before asking.
Engine::Rect GameScene::HudRect(const std::string& name) const
{
    return GetControlRectIn(name, LayoutAnimation, LayoutOffset);
}

// Measures the gap between the two mounts. Each mount has to be read under its own anchor, so
// LayoutOffset is switched twice and then put back, leaving the caller's layout undisturbed.
Engine::Rect GameScene::FieldArea()
{
    const Engine::Point saved = LayoutOffset;
    LayoutOffset = Top();
    const Engine::Rect up = HudRect("mount_up");
    LayoutOffset = Bottom();
    const Engine::Rect down = HudRect("mount_down");
    LayoutOffset = saved;
    const float width = Engine::Graphics::ScreenWidth;
    const float height = Engine::Graphics::ScreenHeight;
    // In portrait the mounts lie along the top and bottom edges, in landscape along the left
    // and right ones.
    if (height > width)
    {
        // Takes the edges that face each other: with mount_up at y 0..120 and mount_down at y
        // 900..1000 the area runs from 120 to 900 over the full width.
        return Engine::Rect{0.0f, std::max(up.y0, up.y1), width, std::min(down.y0, down.y1)};
    }
    return Engine::Rect{std::max(up.x0, up.x1), 0.0f, std::min(down.x0, down.x1), height};
}

// Leaves the cell size and the centre alone while the board fits between the mounts. Otherwise it
// shrinks the cells and moves the board to the middle of the gap, changing the centre only along
// the axis the mounts share.
void GameScene::FitFieldBesideHud(Engine::Point& centre)
{
    const Engine::Rect area = FieldArea();
    const bool portrait = Engine::Graphics::ScreenHeight > Engine::Graphics::ScreenWidth;
    // The board's extent along the axis the mounts share: 7 cells across, 6.8425 rows high.
    const float cells = portrait ? kFieldRowsHigh : 7.0f;
    const float from = portrait ? area.y0 : area.x0;
    const float to = portrait ? area.y1 : area.x1;
    const float at = portrait ? centre.y : centre.x;
    const float half = cells * CellSize / 2.0f + CellMargin;
    // The first test catches a gap no wider than the two margins, from which the formula below
    // would give a cell size of zero or less.
    if (to - from <= 2.0f * CellMargin || (at - half >= from && at + half <= to))
    {
        return;
    }
    // Rounding down keeps the board inside the gap. In landscape, a gap of 700 with a margin of 8
    // gives (700 - 16) / 7 = 97.7, so 97; half the board plus its margin is then 347.5, within the
    // 350 available on each side.
    NarrowCellSize(std::floor((to - from - 2.0f * CellMargin) / cells));
    (portrait ? centre.y : centre.x) = (from + to) / 2.0f;
}

// Selects the top anchor, the one most HUD controls use. Code that has switched to the bottom
// anchor calls this before it lays out top controls again.
void GameScene::UpdateLayoutOffset()
{
    LayoutOffset = Top();
}

// ---- The score's digit slots ----

void GameScene::GetScoreDigitRects(std::vector<Engine::Rect>& out)
{
    std::vector<std::string> names;
    GameSceneHud::ScoreDigitSlots(TheLevelDesc.Score, names);
    out.clear();
    for (const std::string& name : names)
    {
        // The rects keep the order of the names, so the last one belongs to the units.
        // LayoutOffset is used as it stands, so the caller must have chosen the anchor.
        out.push_back(HudRect(name));
    }
}

// ---- Drawing ----

void GameScene::DrawHud()
{
    // The mounts come first because everything after them is drawn on top.
    DrawMounts();
    UpdateLayoutOffset();
    const LevelDesc& level = TheLevelDesc;
    if (level.Mode != LevelMode::Alchemy && level.ScoreEnabled)
    {
        if (level.HasRealMoveLimit())
        {
            DrawMovesTimePanel();
        }
        DrawScoreBar();
    }
    // Runs even while the goals are not drawn. GetGoalPoint lays the slots out itself only when
    // there are none, so this keeps the rects it reads in step with the current screen.
    LayoutGoals();
    if (TheField != nullptr && TheField->AreTasksShown())
    {
        const Engine::Color white[4] = {Engine::ColorWhite, Engine::ColorWhite, Engine::ColorWhite,
                                        Engine::ColorWhite};
        HudGoals.Draw(white);
        const int32_t hidden = level.CountHiddenTasks();
        // The mount can appear without a number: a window state other than 0 or 1 shows it even
        // when no task is hidden.
        if (hidden > 0 || (level.TaskWindowState != 0 && level.TaskWindowState != 1))
        {
            DrawControl("more_tasks_mount");
        }
        if (hidden > 0)
        {
            ApplyControlTextStyle(1.0f, "rect_more_tasks_num", false);
            DrawTextFittedInRect(Engine::Utf8ToWide(std::to_string(hidden)),
                                 HudRect("rect_more_tasks_num"), true);
        }
    }
    DrawChainTaskHint();
    if (const QSField* board = ChainBoard();
        board != nullptr && board->State == QSField::BoosterTarget)
    {
        // The apply icon is laid out from the bottom anchor, unlike the controls drawn before it
        // here.
        LayoutOffset = Bottom();
        DrawApplyIcon();
    }
    ResourceBar::Draw(true, this, true);
}

// Needs the top anchor in LayoutOffset, because the shift is worked out from the first goal
// mount's current rect. Resetting first keeps the shift of an earlier alchemy level from lingering
// in other modes.
void GameScene::ComputeHudOffset()
{
    HudOffset = {};
    if (TheLevelDesc.Mode != LevelMode::Alchemy)
    {
        return;
    }
    const auto tasks = static_cast<int32_t>(TheLevelDesc.Goals.Items.size());
    HudOffset = GameSceneHud::AlchemyOffset(tasks, HudRect("rect_goal_mount1"), IsPortrait());
}

// Empties the list after drawing, so a caller can refill the same vector for its next texture. An
// empty list returns before the texture is bound.
void GameScene::DrawTexturedQuads(Engine::Texture* texture, std::vector<Engine::GlyphQuad>& quads)
{
    if (quads.empty())
    {
        return;
    }
    Engine::Graphics::BindTexture(texture);
    Engine::Graphics::DrawQuadBatch(quads, {1.0f, 1.0f});
    quads.clear();
    Engine::SpineAnimation::FlushBatchWithTexture(texture);
}

// Draws from back to front: the gradients, the top mount, the bottom mounts, then the score mount.
// Quads that share a texture are gathered into one batch, and the anchor is switched before the
// rects of each side are read.
void GameScene::DrawMounts()
{
    std::vector<Engine::GlyphQuad> quads;
    if (Engine::Texture* gradient = TheLevelDesc.GradientTexture)
    {
        UpdateLayoutOffset();
        quads.push_back(Quad(HudRect("rect_gradient_up"), kFullUV));
        LayoutOffset = Bottom();
        // One gradient texture serves both edges. The second copy is flipped along the axis
        // between the mounts: v runs from 1 to 0 in portrait, u from 1 to 0 in landscape.
        const Engine::Rect mirrored = IsPortrait() ? Engine::Rect{0.0f, 1.0f, 1.0f, 0.0f}
                                                   : Engine::Rect{1.0f, 0.0f, 0.0f, 1.0f};
        quads.push_back(Quad(HudRect("rect_gradient_down"), mirrored));
        DrawTexturedQuads(gradient, quads);
    }

    UpdateLayoutOffset();
    // Must follow the switch to the top anchor and precede the top mount, which is drawn with this
    // shift.
    ComputeHudOffset();
    DrawControlOffset("mount_up", HudOffset);

    LayoutOffset = Bottom();
    quads.push_back(Quad(HudRect("rect_mount_pause"), kFullUV));
    // The alchemy log button takes a place like an action button, so four actions and the log make
    // 5 and use the full mount. One to four buttons use the rect of that number; with no buttons
    // only the pause mount is drawn.
    const size_t buttons = ActionButtons.size() + (AlchemyLogButton != nullptr ? 1 : 0);
    if (buttons == 5)
    {
        quads.push_back(Quad(HudRect("mount_down"), kFullUV));
    }
    else if (buttons >= 1 && buttons <= 4)
    {
        quads.push_back(Quad(HudRect("rect_mount_down" + std::to_string(buttons)), kFullUV));
    }
    DrawTexturedQuads(TextureOf(*this, "mount_down"), quads);

    UpdateLayoutOffset();
    if (TheLevelDesc.Mode != LevelMode::Alchemy && TheLevelDesc.ScoreEnabled)
    {
        quads.push_back(Quad(HudRect("rect_mount_score"), kFullUV));
        DrawTexturedQuads(TextureOf(*this, "mount_up"), quads);
    }
}

void GameScene::DrawMovesTimePanel()
{
    const LevelDesc& level = TheLevelDesc;
    DrawControl("tp_mount");
    const Engine::Rect text = HudRect("rect_tp_text_moves");
    if (level.IsTimed())
    {
        // The elapsed share drives both the pie and its edge. With 30 of 90 seconds gone t is 1/3:
        // the pie shows 2/3, and the edge picture is drawn once in place and once turned by 120
        // degrees. Clamping keeps overtime from turning it past a full circle.
        const float t = std::clamp(level.ElapsedTime() / level.FullTime(), 0.0f, 1.0f);
        Engine::Graphics::BindTexture(TextureOf(*this, "tp_mount_time"));
        Engine::Graphics::DrawPie(1.0f - t, HudRect("tp_mount_time"), false, kFullUV,
                                  Engine::ColorWhite);
        DrawControl("tp_edge");
        DrawTurnedAboutBottom(TextureOf(*this, "tp_edge"), HudRect("tp_edge"), t * 360.0f);
        ApplyControlTextStyle(1.0f, "rect_tp_text_moves", true);
        DrawTextFittedToSample(GameSceneHud::TimeText(level.FullTime(), level.ElapsedTime()),
                               u"00:00", text);
    }
    else
    {
        ApplyControlTextStyle(1.0f, "rect_tp_text_moves", true);
        const int32_t left = level.MovesLeft();
        DrawTextFittedToSample(Engine::Utf8ToWide(std::to_string(left)), u"00", text);
    }
    if (GameSceneHud::ShowsPlusMarker(level, LevelProgress::Current().LastPassedAlchemyLevel()))
    {
        DrawControl("tp_plus");
    }
}

// Rebuilds the HUD slots from scratch, so repeated calls do not pile up rects. It leaves
// LayoutOffset at the top anchor; a caller that needs another one must save and restore it, as
// GetGoalPoint does.
void GameScene::LayoutGoals()
{
    UpdateLayoutOffset();
    ComputeHudOffset();
    HudGoals.IconRects.clear();
    HudGoals.CounterRects.clear();
    HudGoals.TickRects.clear();
    HudGoals.Centred = false;
    const int32_t n = GameSceneHud::GoalSlotCount(TheLevelDesc);
    for (int32_t i = 0; i < n; ++i)
    {
        // The layout numbers its slots from 1, while FindGoalMount takes an index from 0. It is
        // asked for the plain rect, because HudOffset is added here and would otherwise count
        // twice.
        const std::string k = std::to_string(i + 1);
        HudGoals.AddRects(Moved(FindGoalMount(i, false), HudOffset),
                          Moved(HudRect("rect_goal_num" + k), HudOffset),
                          Moved(HudRect("rect_goal_tick" + k), HudOffset));
    }
}

// Counts by colour what the marked chain and the bonuses it sets off would remove, matches the
// counts with the level's chain tasks, and writes the progress above the cursor in the chips'
// colours. It draws nothing when no chip is counted or no task matches.
void GameScene::DrawChainTaskHint()
{
    QSField* board = ChainBoard();
    if (TheLevelDesc.Mode != LevelMode::Chains || board == nullptr)
    {
        return;
    }
    std::vector<BoardPoint> cells;
    board->CollectMarked(false, false, cells);
    board->CollectBonusHitCells(cells);
    const std::vector<int32_t> counts = board->CountRemovedByColour(cells);
    if (std::none_of(counts.begin(), counts.end(), [](int32_t c) { return c > 0; }))
    {
        return;
    }
    std::vector<int32_t> lengths;
    std::vector<int32_t> codes;
    TheLevelDesc.MatchChainTasks(counts, lengths, codes);
    std::vector<int32_t> required;
    std::vector<int32_t> shownCodes;
    TheLevelDesc.GetShownChainTasks(required, shownCodes);
    if (lengths.empty() || Engine::FontManager::Fonts.empty())
    {
        return;
    }

    // One part per matched entry, from the shown task of its colour.
    std::vector<std::u16string> parts;
    for (size_t i = 0; i < lengths.size(); ++i)
    {
        const auto task = std::find(shownCodes.begin(), shownCodes.end(), codes[i]);
        // A matched colour whose task is not shown gets 0 and leaves an empty part. The part is
        // still stored, so that parts[i] and codes[i] stay paired. Lengths 5 and 3 against needs 8
        // and 4 give "5/8" and " 3/4".
        const int32_t need = task != shownCodes.end() ? required[task - shownCodes.begin()] : 0;
        std::string part;
        if (need > 0)
        {
            part = (i > 0 ? " " : "") + std::to_string(lengths[i]) + "/" + std::to_string(need);
        }
        parts.push_back(Engine::Utf8ToWide(part));
    }

    Engine::FontManager::CurrentFont = 0;
    Engine::Font* font = Engine::FontManager::Current();
    if (font == nullptr || font->LineHeight <= 0.0f)
    {
        return;
    }
    // Makes a text line half a cell high: a cell of 80 and a line height of 32 give a scale of
    // 1.25. The check above keeps the divisor positive.
    const float scale = CellSize * 0.5f / font->LineHeight;
    std::u16string whole;
    for (const std::u16string& part : parts)
    {
        whole += part;
    }
    // The joined text is measured only to centre the hint on the cursor. Drawing goes part by
    // part, because each part has its own colour, and x advances by the width of the part just
    // drawn.
    const Engine::TextSize size = font->MeasureText(whole, scale);
    float x = MainLoop::CursorX - size.width / 2.0f;
    const float y = MainLoop::CursorY - CellSize;
    const GUIControl* style = FindControl("rect_more_tasks_num");
    // Drops glyphs still waiting in the deferred batches, which the flush after the loop would
    // otherwise draw along with the hint.
    font->ClearDeferredBatches();
    for (size_t i = 0; i < parts.size(); ++i)
    {
        if (parts[i].empty())
        {
            continue;
        }
        Engine::Color colour;
        GameAnimations::GetChipColor(colour, codes[i]);
        ApplyTextStyle(0, colour, style != nullptr,
                       style != nullptr ? style->OutlineColor : Engine::Color{},
                       style != nullptr ? style->OutlineOffset : 0.0f);
        font->DrawText(parts[i], {x, y}, scale, scale, false, true, true);
        x += font->MeasureText(parts[i], scale).width;
    }
    font->FlushBatches(Engine::FontBatch::Deferred);
    font->ClearDeferredBatches();
}

// Each of the three sections is in one of three states: reached sections show their star, the next
// one shows a partial fill, and later ones stay empty.
void GameScene::DrawScoreBar()
{
    const LevelDesc& level = TheLevelDesc;
    DrawControl("score_mount");
    DrawControl("scp_star_mount");
    const char* starNames[3] = {"scp_star", "rect_scp_star2", "rect_scp_star3"};
    const char* fillNames[3] = {"scp_fill", "rect_scp_fill2", "rect_scp_fill3"};
    const int32_t stars = level.Stars(level.Score);
    const int32_t thresholds[4] = {0, level.CompleteScore, level.SilverScore, level.GoldScore};
    for (int32_t k = 0; k < 3; ++k)
    {
        if (k < stars)
        {
            Engine::Graphics::BindTexture(TextureOf(*this, "scp_star"));
            const Engine::Rect star = HudRect(starNames[k]);
            const GUIControl* control = FindControl("scp_star");
            // The second and third star rects supply only the position. The size comes from the
            // first star's control, so the stars are equally large; the slot's own size is the
            // fallback.
            const Engine::Point size = control != nullptr ? Size(control->Rect) : Size(star);
            Engine::Graphics::DrawRect(Centre(star), size, kFullUV, Engine::ColorWhite);
        }
        else if (k == stars)
        {
            // Progress counts from the last threshold reached. With thresholds 0, 1000, 2000 and
            // 4000, a score of 1500 and one star, the span is 1000 and f is 0.5. Two equal
            // thresholds give a span of 0, which counts as full instead of dividing by zero. Here
            // stars is at most 2, so stars + 1 stays inside the array.
            const int32_t span = thresholds[stars + 1] - thresholds[stars];
            const float f = span > 0
                                ? std::clamp(static_cast<float>(level.Score - thresholds[stars]) /
                                                 static_cast<float>(span),
                                             0.0f, 1.0f)
                                : 1.0f;
            const Engine::Rect fill = HudRect(fillNames[k]);
            // The fill grows from the bottom. For a rect from y 100 to 140 and f 0.5 the top is
            // 120, and the texture is cut at v 0.5 as well, so the picture is uncovered rather
            // than squeezed.
            const float top = fill.y0 + (1.0f - f) * std::fabs(fill.y1 - fill.y0);
            std::vector<Engine::GlyphQuad> quads{
                Quad({fill.x0, top, fill.x1, fill.y1}, {0.0f, 1.0f - f, 1.0f, 1.0f})};
            DrawTexturedQuads(TextureOf(*this, "scp_fill"), quads);
        }
    }
}

// ---- Points for effects ----

Engine::Rect GameScene::FindGoalMount(int index, bool withOffset)
{
    const std::string name = "rect_goal_mount" + std::to_string(index + 1);
    // Without the offset the rect follows whatever anchor is set now.
    if (!withOffset)
    {
        return HudRect(name);
    }
    // With the offset the top anchor is used whatever the caller had set, and LayoutOffset is
    // restored afterwards. HudOffset is taken as last computed, not worked out anew.
    const Engine::Point saved = LayoutOffset;
    UpdateLayoutOffset();
    const Engine::Rect rect = Moved(HudRect(name), HudOffset);
    LayoutOffset = saved;
    return rect;
}

// Shrinks the mount to nine tenths about its centre: 100 by 80 becomes 90 by 72.
Engine::Rect GameScene::GetGoalMountRect(int index)
{
    const Engine::Rect mount = FindGoalMount(index, true);
    const Engine::Point size = Size(mount);
    return HudGeometry::Around(Centre(mount), {size.x * 0.9f, size.y * 0.9f});
}

Engine::Point GameScene::GetStarPoint(int star)
{
    const char* names[3] = {"scp_star", "rect_scp_star2", "rect_scp_star3"};
    if (star < 1 || star > 3)
    {
        return {};
    }
    // The static rect, not the slot of the layout animation.
    return Centre(GetControlRectIn(names[star - 1], nullptr, {}));
}

Engine::Point GameScene::GetGoalPoint(int dropKind)
{
    // Before the first layout there are no slots, so they are built here. LayoutGoals moves
    // LayoutOffset, and this can be called in the middle of other drawing, hence the save and
    // restore.
    if (HudGoals.IconRects.empty())
    {
        const Engine::Point saved = LayoutOffset;
        LayoutGoals();
        LayoutOffset = saved;
    }
    const std::vector<LevelGoal>& goals = TheLevelDesc.Goals.Items;
    std::vector<Engine::Rect> rects;
    HudGoals.LayoutRects(goals.size(), rects);
    // Without any laid-out goal an effect still needs a target, so it gets the first mount.
    if (rects.empty())
    {
        return Centre(FindGoalMount(0, true));
    }
    for (size_t i = 0; i < goals.size() && i < rects.size(); ++i)
    {
        // Goals for drops carry the code 300 plus the kind, so kind 2 looks for 302. The goals and
        // rects share their index, and the first match wins.
        if (goals[i].GoalCode == 300 + dropKind)
        {
            return Centre(rects[i]);
        }
    }
    // A drop kind without a goal lands on the first slot.
    return Centre(rects.front());
}
