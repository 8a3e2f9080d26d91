// The map's geometry on the fixture layouts, with every value worked out by hand: the map scale
// and x offset, the chaining of the stages, the controls the scale leaves alone, the scroll
// bounds, resizes, the scroll helpers, level positions, stage visibility and the hit test.

#include "game/map/MapSceneTestSupport.h"

#include <gtest/gtest.h>

namespace
{

using MapTesting::MapSceneTest;

// GUI scale 0.5 on every screen. Portrait: scale 1.25, offset -0.125 x width. Otherwise the
// stage (768 pixels wide after the GUI scale) takes 85 % of the width, centred.
struct ScreenCase
{
    const char* name;
    float width;
    float height;
    float scale;
    float offset;
    // Stage positions: stage 0 at the centre of its back, each next one joined at its bottom.
    float stage0X;
    float stage0Y;
    float stage1Y;
    float lastY;
    float lower;
    float upper;
    float layoutScale;
};

const ScreenCase kScreens[] = {
    {"portrait", 768, 1024, 1.25f, -96.0f, 384, 960, -960, -2210, -896, 2510, 1.0f},
    {"landscape", 1536, 768, 1.7f, 115.2f, 768, 1305.6f, -1305.6f, -3005.6f, -1843.2f, 3395.6f,
     1.25f},
    {"square", 768, 768, 0.85f, 57.6f, 384, 652.8f, -652.8f, -1502.8f, -537.6f, 1722.8f, 1.25f},
};

void ExpectRect(const Engine::Rect& r, float x0, float y0, float x1, float y1,
                const std::string& what)
{
    EXPECT_NEAR(r.x0, x0, 0.01f) << what;
    EXPECT_NEAR(r.y0, y0, 0.01f) << what;
    EXPECT_NEAR(r.x1, x1, 0.01f) << what;
    EXPECT_NEAR(r.y1, y1, 0.01f) << what;
}

TEST_F(MapSceneTest, ScaleChainingAndBoundsOnEachScreenShape)
{
    for (const ScreenCase& c : kScreens)
    {
        SCOPED_TRACE(c.name);
        ResetMap();
        MapScene& map = OnScreen(c.width, c.height);
        EXPECT_NEAR(map.MapScale, c.scale, 1e-4f);
        ASSERT_EQ(map.Stages.size(), 3u);
        EXPECT_NEAR(map.Stages[0].X, c.stage0X, 0.01f);
        EXPECT_NEAR(map.Stages[0].Y, c.stage0Y, 0.01f);
        EXPECT_NEAR(map.Stages[1].Y, c.stage1Y, 0.01f);
        EXPECT_NEAR(map.Stages[2].Y, c.lastY, 0.01f);
        EXPECT_NEAR(map.GetLayoutScale(), c.layoutScale, 1e-4f);

        // Scaled and moved: a stage control and a button; left alone but for the GUI scale:
        // the resource bar's controls and the gradient band.
        const float k = 0.5f * c.scale;
        ExpectRect(map.FindControl("rect_alpha_back")->Rect, c.offset, 0, 1536 * k + c.offset,
                   3072 * k, "stage back");
        ExpectRect(map.FindControl("button_settings")->Rect, 100 * k + c.offset, -300 * k,
                   300 * k + c.offset, -100 * k, "button");
        ExpectRect(map.FindControl("res_probe")->Rect, 0, 0, 50, 50, "res_");
        ExpectRect(map.FindControl("rect_res_bounds")->Rect, 0, 0, 768, 50, "res_ bounds");
        ExpectRect(map.FindControl("rect_gradient")->Rect, 0, 0, 768, 100, "gradient");

        EXPECT_FALSE(map.ClampScroll(0.0f)) << "0 lies inside the bounds";
        EXPECT_TRUE(map.ClampScroll(-1e6f));
        EXPECT_NEAR(map.Scroll, c.lower, 0.01f);
        map.ClampScroll(1e6f);
        EXPECT_NEAR(map.Scroll, c.upper, 0.01f);
        EXPECT_FALSE(map.ClampScroll(1e6f)) << "already at the bound";
    }
}

TEST_F(MapSceneTest, WithOnlyThePlaceholderItIsStageZeroAndTheCrossedBoundsGiveTheUpper)
{
    LevelPacks::Clear();
    MapScene& map = OnScreen(768, 1024);
    ASSERT_EQ(map.Stages.size(), 1u);
    EXPECT_EQ(map.GetStageName(0), "stagelast");
    // Its back, 1000 units high, scales to 625: lower = 1024 - 625 = 399; upper = 0.4 x 625 -
    // 937.5 + 50 = -637.5, below the lower bound.
    EXPECT_NEAR(map.Stages[0].Y, 937.5f, 0.01f);
    for (const float value : {-5000.0f, 0.0f, 399.0f, 5000.0f})
    {
        map.ClampScroll(value);
        EXPECT_NEAR(map.Scroll, -637.5f, 0.01f) << value;
    }
}

// The map holds where nothing else is said: it rescales whenever its controls were reloaded, a
// change of height alone included; a missing layout control is logged once and its step skipped;
// the stage files are probed up to 64 numbers (StageFilesTest.TheProbeFollowsTheNumbering); side
// buttons are appended only when made; the messages badge is drawn without the buttons' bottom
// offset.
TEST_F(MapSceneTest, ResizesRescaleOnlyWhenTheControlsWereReloaded)
{
    MapScene& map = OnScreen(768, 1024);
    const auto backWidth = [&]
    {
        const Engine::Rect& r = map.FindControl("rect_alpha_back")->Rect;
        return r.x1 - r.x0;
    };
    EXPECT_NEAR(backWidth(), 960.0f, 0.01f);

    // The same size: neither the base nor the map touch the controls.
    map.Layout(true);
    map.Reload();
    EXPECT_NEAR(backWidth(), 960.0f, 0.01f) << "scaled once, not twice";

    // A taller screen of the same width reloads the controls, so they are scaled again.
    Engine::Graphics::ScreenHeight = 1100.0f;
    map.Reload();
    EXPECT_NEAR(backWidth(), 960.0f, 0.01f) << "a height-only change leaves them scaled";
    EXPECT_EQ(MapScene::LastRescaleHeight, 1100.0f);

    // A new width: one rescale for the new screen.
    OnScreen(1536, 768);
    EXPECT_NEAR(backWidth(), 1305.6f, 0.01f);
    EXPECT_NEAR(map.MapScale, 1.7f, 1e-4f);
    EXPECT_FALSE(map.ReloadPending);
}

TEST_F(MapSceneTest, ScrollToStageAndToLevel)
{
    MapScene& map = OnScreen(768, 1024);
    map.ScrollToStage(map.Stages.size());
    EXPECT_EQ(map.Scroll, 0.0f) << "past the stages: unchanged";
    // Stage 1 at y -960, half height 960: 1920 x 0.25 - (-960 - 960 + 0) = 2400.
    map.ScrollToStage(1);
    EXPECT_NEAR(map.Scroll, 2400.0f, 0.01f);

    map.ClampScroll(0.0f);
    // Level 4's icon lies at y -170: it comes to 512.
    map.ScrollToLevel({4, 0});
    EXPECT_NEAR(map.Scroll, 682.0f, 0.01f);
    EXPECT_NEAR(map.GetLevelPosition({4, 0}).y, 512.0f, 0.01f);
    for (const LevelId none : {LevelId{}, LevelId{9, 0}, LevelId{1, 1}})
    {
        map.ScrollToLevel(none);
        EXPECT_NEAR(map.Scroll, 682.0f, 0.01f) << none.number << "," << none.kind;
    }
    // Level 1 would need -1238: the lower bound holds it.
    map.ScrollToLevel({1, 0});
    EXPECT_NEAR(map.Scroll, -896.0f, 0.01f);
}

struct PositionCase
{
    LevelId level;
    float x;
    float y;
};

TEST_F(MapSceneTest, LevelPositionsAndTheirStages)
{
    MapScene& map = OnScreen(768, 1024);
    // Icon centre (x, y) in layout units goes to (x x 0.625 - 96, y x 0.625) plus the stage's
    // offset from its back: 0 for stage 0, -1920 for stage 1.
    const PositionCase cases[] = {
        {{1, 0}, 154, 1750},
        {{1, 3}, 204, 1750},
        {{2, 1}, 341.5f, 1500},
        {{3, 2}, 341.5f, 1250},
        {{4, 0}, 154, -170},
        {{1, 1}, 0, 0},
        {{9, 0}, 0, 0},
        {{1, 2}, 0, 0},
        // One past the last level: the last passed level of the last stage, or its last level.
        {LevelPacks::EndMarker, 154, -420},
    };
    for (const PositionCase& c : cases)
    {
        const Engine::Point at = map.GetLevelPosition(c.level);
        EXPECT_NEAR(at.x, c.x, 0.01f) << c.level.number << "," << c.level.kind;
        EXPECT_NEAR(at.y, c.y, 0.01f) << c.level.number << "," << c.level.kind;
    }
    Pack("beta").Levels[0].Progress = 2;
    EXPECT_NEAR(map.GetLevelPosition(LevelPacks::EndMarker).y, -170.0f, 0.01f);
    map.Scroll = 100.0f;
    EXPECT_NEAR(map.GetLevelPosition({1, 0}).y, 1850.0f, 0.01f) << "the scroll moves every icon";

    EXPECT_EQ(map.FindStageOfLevel(1), 0u);
    EXPECT_EQ(map.FindStageOfLevel(5), 1u);
    EXPECT_EQ(map.FindStageOfLevel(9), 2u) << "the placeholder when no stage holds it";
}

struct VisibilityCase
{
    const char* name;
    float scroll;
    bool stage0;
    bool stage1;
};

TEST_F(MapSceneTest, StageVisibilityTouchingEdgesCount)
{
    MapScene& map = OnScreen(768, 1024);
    // Stage 0 spans y 0..1920 and stage 1 -1920..0 at scroll 0; the view is 0..1024.
    const VisibilityCase cases[] = {
        {"both: stage 1 touches the top edge", 0, true, true},
        {"stage 1 one pixel above", -1, true, false},
        {"stage 0 touches the bottom edge", 1024, true, true},
        {"stage 0 one pixel below", 1025, false, true},
    };
    for (const VisibilityCase& c : cases)
    {
        map.Scroll = c.scroll;
        EXPECT_EQ(map.IsStageVisible(0), c.stage0) << c.name;
        EXPECT_EQ(map.IsStageVisible(1), c.stage1) << c.name;
    }
    // An icon outside its stage's rect grows the visible area by its mount.
    map.Scroll = -30.0f;
    EXPECT_FALSE(map.IsStageVisible(1));
    map.FindControl("rect_level005")->Rect.y0 += 1000.0f;
    map.FindControl("rect_level005")->Rect.y1 += 1000.0f;
    EXPECT_TRUE(map.IsStageVisible(1)) << "the locked mount reaches into the view";
}

struct HitCase
{
    const char* name;
    float x;
    float y;
    bool hit;
    LevelId level;
};

TEST_F(MapSceneTest, HitTestUsesTheOpenedMountsHalfBox)
{
    MapScene& map = OnScreen(768, 1024);
    // Half box 50 x 0.625 = 31.25. Level 1 at (154, 1750), its comics page at (204, 1750);
    // level 2 at (154, 1500) and level 3 at (154, 1450); the locked branch 3 at (341.5, 1250).
    const HitCase cases[] = {
        {"level 1 alone", 154, 1750, true, {1, 0}},
        {"level 1 and its comics page: the later kind wins", 179, 1750, true, {1, 3}},
        {"levels 2 and 3 overlap: the lower index wins", 154, 1475, true, {2, 0}},
        {"a locked branch is hit too", 341.5f, 1250, true, {3, 2}},
        {"on the box's edge", 154, 1781.25f, true, {1, 0}},
        {"just past the edge", 154, 1781.3f, false, {}},
        {"open map", 600, 100, false, {}},
    };
    for (const HitCase& c : cases)
    {
        LevelId level;
        EXPECT_EQ(map.HitTestLevel(0, {c.x, c.y}, level), c.hit) << c.name;
        if (c.hit)
        {
            EXPECT_EQ(level, c.level) << c.name;
        }
    }
    LevelId level;
    EXPECT_FALSE(map.HitTestLevel(2, {154, 1750}, level)) << "the placeholder has no icons";

    // A press searches the visible stages in order.
    map.FindPressedLevel({154, 1500});
    EXPECT_EQ(map.PressedStage, 0);
    EXPECT_EQ(map.PressedLevel, (LevelId{2, 0}));
    map.Scroll = 1920.0f;
    map.FindPressedLevel({154, 1750});
    EXPECT_EQ(map.PressedStage, 1) << "stage 1 has come down to the same place";
    EXPECT_EQ(map.PressedLevel, (LevelId{4, 0}));
    map.FindPressedLevel({600, 100});
    EXPECT_EQ(map.PressedStage, -1);
    EXPECT_EQ(map.PressedLevel.number, -1);
}

} // namespace
