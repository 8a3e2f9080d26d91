// The HUD's rules and the points effects fly to, read from the shipped portrait and landscape
// layouts of the game scene.

#include "game/play/SceneLayoutTestSupport.h"

#include "Engine/Files/Scrambler.h"
#include "game/play/FlightSkeletonsTestSupport.h"

#include "Engine/Render/Graphics.h"
#include "game/board/LevelDesc.h"
#include "game/play/GameScene.h"
#include "game/play/GameSceneHud.h"
#include "game/values/GameplaySettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

using Engine::Graphics;

void ExpectPoint(const Engine::Point& p, float x, float y, const std::string& what)
{
    EXPECT_FLOAT_EQ(p.x, x) << what;
    EXPECT_FLOAT_EQ(p.y, y) << what;
}

// Portrait anchors are the middles of the top and bottom edges, landscape ones the middles of the
// left and right edges. Portrait needs a height greater than the width, so equal sides count as
// landscape.
TEST(GameSceneHudRulesTest, AnchorsFollowTheOrientation)
{
    ExpectPoint(GameSceneHud::TopAnchor(768, 1024), 384, 0, "portrait top");
    ExpectPoint(GameSceneHud::BottomAnchor(768, 1024), 384, 1024, "portrait bottom");
    ExpectPoint(GameSceneHud::TopAnchor(1024, 768), 0, 384, "landscape left");
    ExpectPoint(GameSceneHud::BottomAnchor(1024, 768), 1024, 384, "landscape right");
    ExpectPoint(GameSceneHud::TopAnchor(800, 800), 0, 400, "a square screen is landscape");
}

// The number is right-aligned: 10 takes slots 4 and 5. Zero and negative scores still take one
// slot, and a score of seven digits gets no more than the six slots there are.
TEST(GameSceneHudRulesTest, ScoreTakesOneDigitSlotPerDigitEndingInSlotFive)
{
    struct Case
    {
        int32_t score;
        std::vector<std::string> slots;
    };
    const Case cases[] = {
        {0, {"rect_score5"}},
        {-20, {"rect_score5"}},
        {9, {"rect_score5"}},
        {10, {"rect_score4", "rect_score5"}},
        {12345, {"rect_score1", "rect_score2", "rect_score3", "rect_score4", "rect_score5"}},
        {999999,
         {"rect_score0", "rect_score1", "rect_score2", "rect_score3", "rect_score4",
          "rect_score5"}},
        {1234567,
         {"rect_score0", "rect_score1", "rect_score2", "rect_score3", "rect_score4",
          "rect_score5"}},
    };
    for (const Case& c : cases)
    {
        std::vector<std::string> names;
        GameSceneHud::ScoreDigitSlots(c.score, names);
        EXPECT_EQ(names, c.slots) << c.score;
    }
}

TEST(GameSceneHudRulesTest, TimeTextRoundsTheSecondsLeftAndNeverGoesNegative)
{
    struct Case
    {
        float full;
        float elapsed;
        const char16_t* text;
    };
    const Case cases[] = {
        {60.0f, 0.0f, u"01:00"},  {60.0f, 59.6f, u"00:00"}, {60.0f, 59.4f, u"00:01"},
        {60.0f, 75.0f, u"00:00"}, {125.0f, 0.2f, u"02:05"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(GameSceneHud::TimeText(c.full, c.elapsed), c.text) << c.elapsed;
    }
}

// The limits are inclusive: 20 - 15 = 5 moves or 60 - 45 = 15 seconds left show the marker, one
// more of either does not. The last two cases have a single move left and are refused for other
// reasons, the locked diamonds and the alchemy mode.
TEST(GameSceneHudRulesTest, PlusMarkerWhenLowOnMovesOrTimeOnceDiamondsAreOpen)
{
    struct Case
    {
        const char* what;
        int32_t mode;
        int32_t fullMoves;
        int32_t movesUsed;
        float fullTime;
        float elapsed;
        int32_t lastPassedAlchemy;
        bool shown;
    };
    const Case cases[] = {
        {"6 moves left", 0, 20, 14, 0, 0, 0, false},
        {"5 moves left", 0, 20, 15, 0, 0, 0, true},
        {"16 s left", 0, 0, 0, 60, 44, 0, false},
        {"15 s left", 0, 0, 0, 60, 45, 0, true},
        {"diamonds still locked", 0, 20, 19, 0, 0, 2, false},
        {"alchemy level", 6, 20, 19, 0, 0, 0, false},
    };
    GameplaySettings::DiamondsUnlockedLevel = 3;
    for (const Case& c : cases)
    {
        LevelDesc level;
        level.Mode = c.mode;
        level.SetFullMoves(c.fullMoves);
        level.SetMovesUsed(c.movesUsed);
        level.SetFullTime(c.fullTime);
        level.SetElapsedTime(c.elapsed);
        // A zero in the table stands for the unlocking level 3, so the diamonds are open unless a
        // case names another level; the locked case passes 2.
        const int32_t passed = c.lastPassedAlchemy == 0 ? 3 : c.lastPassedAlchemy;
        EXPECT_EQ(GameSceneHud::ShowsPlusMarker(level, passed), c.shown) << c.what;
    }
    // The unlocking level is a static setting shared with other tests, so it is put back to its
    // default.
    GameplaySettings::SetDefaults();
}

// The shift is the number of unused slots of four times the mount's size along the HUD: (4 - 2) *
// 60 = 120 across in portrait, (4 - 2) * 50 = 100 down in landscape. Five tasks give zero, not a
// shift backwards.
TEST(GameSceneHudRulesTest, AlchemyLevelsSlideTheMountOverTheUnusedGoalSlots)
{
    const Engine::Rect mount{0, 0, 60, 50};
    ExpectPoint(GameSceneHud::AlchemyOffset(2, mount, true), 120, 0, "two tasks, portrait");
    ExpectPoint(GameSceneHud::AlchemyOffset(2, mount, false), 0, 100, "two tasks, landscape");
    ExpectPoint(GameSceneHud::AlchemyOffset(4, mount, true), 0, 0, "four tasks");
    ExpectPoint(GameSceneHud::AlchemyOffset(5, mount, true), 0, 0, "more than four");
}

// The scene laid out from the shipped layout files at half the reference size.
class GameSceneHudLayoutTest : public PlayTesting::SceneLayoutTest
{
protected:
    // The level description is global, so each test starts from a fresh one. Mode 3 is not the
    // alchemy mode 6, which keeps the goal slots unshifted until a test asks for it.
    void SetUp() override
    {
        SceneLayoutTest::SetUp();
        TheLevelDesc = LevelDesc();
        TheLevelDesc.Mode = 3;
    }

    void TearDown() override
    {
        GameScene& scene = TheGameScene();
        scene.Controls.clear();
        scene.HudGoals = GoalPanel();
        scene.HudOffset = {};
        TheLevelDesc = LevelDesc();
        SceneLayoutTest::TearDown();
    }

    // The screen size is set before Layout, which takes the orientation from it. The goal panel is
    // then replaced by an empty one, so no slots from an earlier layout carry over. The result is
    // the one shared scene: a later call changes what an earlier reference shows, so a test must
    // finish checking one size before laying out the next.
    GameScene& LaidOut(float width, float height)
    {
        Graphics::ScreenWidth = width;
        Graphics::ScreenHeight = height;
        GameScene& scene = TheGameScene();
        scene.Layout(true);
        scene.HudGoals = GoalPanel();
        return scene;
    }

    // Replaces the level's goals with one per code, in the order given; that order decides which
    // HUD slot a goal has. The other arguments are the same for each goal.
    void Goals(const std::vector<int32_t>& codes)
    {
        TheLevelDesc.Goals.Clear();
        for (int32_t code : codes)
        {
            TheLevelDesc.Goals.AddGoal(10, 0, code, "goal");
        }
    }
};

// Stars are numbered from 1 to 3, and a number outside that range yields the origin instead of a
// neighbouring star.
TEST_F(GameSceneHudLayoutTest, StarPointsInBothOrientations)
{
    GameScene& portrait = LaidOut(768, 1024);
    ExpectPoint(portrait.GetStarPoint(1), 599, 96.5f, "portrait star 1");
    ExpectPoint(portrait.GetStarPoint(3), 726.5f, 96.5f, "portrait star 3");
    ExpectPoint(portrait.GetStarPoint(0), 0, 0, "no star 0");
    ExpectPoint(portrait.GetStarPoint(4), 0, 0, "no star 4");

    GameScene& landscape = LaidOut(1024, 768);
    ExpectPoint(landscape.GetStarPoint(1), 46, 568, "landscape star 1");
}

// A drop number is matched to the goal whose code is 300 plus that number, and the goal's place in
// the list picks the slot. Drop 1 finds 301 in second place, at x 104.5, and drop 2 finds 302 one
// slot of 60 further on. Drop 4 would need 304, which is absent, so it falls back to the first
// slot.
TEST_F(GameSceneHudLayoutTest, DropsFlyToTheSlotOfTheirGoal)
{
    Goals({6, 301, 302});
    GameScene& scene = LaidOut(768, 1024);
    ExpectPoint(scene.GetGoalPoint(1), 104.5f, 35, "the second slot");
    ExpectPoint(scene.GetGoalPoint(2), 164.5f, 35, "the third slot");
    ExpectPoint(scene.GetGoalPoint(4), 44.5f, 35, "no such goal: the first slot");
    ExpectPoint(GameSceneHud::GetGoalPoint(1), 104.5f, 35, "what the flights ask");

    Goals({301});
    GameScene& landscape = LaidOut(1024, 768);
    ExpectPoint(landscape.GetGoalPoint(1), 28.5f, 37.5f, "landscape first slot");
}

TEST_F(GameSceneHudLayoutTest, GoalMountRectIsShrunkAndFollowsTheAlchemyOffset)
{
    GameScene& scene = LaidOut(768, 1024);
    Engine::Rect r = scene.GetGoalMountRect(0);
    // The slot is 55 by 50 and is shrunk to nine tenths about its centre: 55 * 0.9 = 49.5 and 50 *
    // 0.9 = 45. The centre stays at 17 + 27.5 = 44.5.
    EXPECT_FLOAT_EQ(r.x1 - r.x0, 49.5f);
    EXPECT_FLOAT_EQ(r.y1 - r.y0, 45.0f);
    EXPECT_FLOAT_EQ((r.x0 + r.x1) / 2, 44.5f);

    TheLevelDesc.Mode = 6;
    Goals({6, 6});
    // The mode and goals changed after the layout, so the goals are laid out again before the
    // rects are read. Two of four slots are unused, which shifts the rest by 2 * 55 = 110: the
    // slot's width counts, not the 60 between slots.
    scene.LayoutGoals();
    r = scene.GetGoalMountRect(0);
    EXPECT_FLOAT_EQ((r.x0 + r.x1) / 2, 44.5f + 110.0f) << "two slots hidden";
    EXPECT_FLOAT_EQ(GameSceneHud::GetGoalSlotRect(0).x0, 17.0f + 110.0f) << "what the flights ask";
}

// Both offsets start at the right edge of the screen; portrait adds the depth of the mount,
// landscape stays at the top.
TEST_F(GameSceneHudLayoutTest, DiamondsBarSitsBelowThePortraitMount)
{
    ExpectPoint(LaidOut(768, 1024).GetDiamondsBarOffset(), 768, 135, "portrait");
    ExpectPoint(LaidOut(1024, 768).GetDiamondsBarOffset(), 1024, 0, "landscape");
}

TEST_F(GameSceneHudLayoutTest, ScoreDigitRectsAreTheSlotsAtTheTopAnchor)
{
    GameScene& scene = LaidOut(768, 1024);
    // Two digits fill the last two slots, so the first rect returned belongs to rect_score4. The
    // score is set after the layout, as only the choice of slots depends on it.
    TheLevelDesc.Score = 42;
    scene.UpdateLayoutOffset();
    std::vector<Engine::Rect> rects;
    scene.GetScoreDigitRects(rects);
    ASSERT_EQ(rects.size(), 2u);
    // rect_score4 and rect_score5 of the portrait layout, halved: screen rects.
    EXPECT_FLOAT_EQ(rects[0].x0, 677.5f);
    EXPECT_FLOAT_EQ(rects[1].x0, 712.5f);
    EXPECT_FLOAT_EQ(rects[1].y1, 56.0f);
}

// The counters, stars and goal slots sit inside the boxes their mounts draw: a cream panel inset
// in its texture (6 texels from the top-left, 10 from the bottom-right, its outline 3 more), in
// every shape of screen.
TEST_F(GameSceneHudLayoutTest, CountersAndStarsFitInsideTheBoxesTheirMountsDraw)
{
    // The texture size turns insets given in texels into screen units for a mount drawn at some
    // other size.
    struct Inside
    {
        const char* inner;
        const char* mount;
        float texWidth;
        float texHeight;
    };
    const Inside pairs[] = {
        {"rect_tp_text_moves", "tp_mount", 128, 128},
        {"rect_score0", "score_mount", 256, 96},
        {"rect_score5", "score_mount", 256, 96},
        {"scp_fill", "scp_star_mount", 256, 64},
        {"rect_scp_fill3", "scp_star_mount", 256, 64},
        {"scp_star", "scp_star_mount", 256, 64},
        {"rect_scp_star2", "scp_star_mount", 256, 64},
        {"rect_scp_star3", "scp_star_mount", 256, 64},
        // The goal slots at the top mount's ends lie inside it, none over its edge.
        {"rect_goal_mount1", "mount_up", 512, 512},
        {"rect_goal_mount5", "mount_up", 512, 512},
    };
    // In landscape the score's box and its star bar stand in the top mount's lower part; in
    // portrait they stand beside the goals, in a box of their own.
    const Inside landscapeOnly[] = {
        {"rect_mount_score", "mount_up", 512, 512},
        {"scp_star_mount", "mount_up", 512, 512},
    };
    const std::pair<float, float> screens[] = {{1920, 1080}, {800, 600}, {768, 1024}, {1080, 1920}};
    for (const auto& [width, height] : screens)
    {
        GameScene& scene = LaidOut(width, height);
        std::vector<Inside> checked(std::begin(pairs), std::end(pairs));
        // The extra pairs hold for wide screens alone, so they are added to a copy and the shared
        // table stays as it is.
        if (width > height)
        {
            checked.insert(checked.end(), std::begin(landscapeOnly), std::end(landscapeOnly));
        }
        for (const Inside& pair : checked)
        {
            SCOPED_TRACE(std::to_string(static_cast<int>(width)) + "x" +
                         std::to_string(static_cast<int>(height)) + " " + pair.inner);
            const GUIControl* inner = scene.FindControl(pair.inner);
            const GUIControl* mount = scene.FindControl(pair.mount);
            ASSERT_NE(inner, nullptr);
            ASSERT_NE(mount, nullptr);
            const Engine::Rect m = mount->Rect;
            // Screen units per texel, separately for each axis because a mount may be stretched. A
            // 256 texel texture drawn 512 wide gives 2, so the inner rect must keep 9 * 2 = 18
            // from the left and 13 * 2 = 26 from the right.
            const float sx = (m.x1 - m.x0) / pair.texWidth;
            const float sy = (m.y1 - m.y0) / pair.texHeight;
            // The 9 is the 6 texel inset plus the 3 texel outline, and the 13 is 10 plus 3.
            EXPECT_GE(inner->Rect.x0, m.x0 + 9.0f * sx);
            EXPECT_LE(inner->Rect.x1, m.x1 - 13.0f * sx);
            EXPECT_GE(inner->Rect.y0, m.y0 + 9.0f * sy);
            EXPECT_LE(inner->Rect.y1, m.y1 - 13.0f * sy);
        }
    }
}

// An alchemy level slides the top mount over the goal slots its tasks leave unused: with the
// shipped alchemy levels' two tasks its panel still ends on the screen, in every shape of screen.
TEST_F(GameSceneHudLayoutTest, TheSlidAlchemyMountEndsOnTheScreen)
{
    const std::pair<float, float> screens[] = {{1920, 1080}, {800, 600}, {768, 1024}, {1080, 1920}};
    // The mode and the goals come before the layouts, since the offset computed below depends on
    // both.
    TheLevelDesc.Mode = 6;
    Goals({6, 6});
    for (const auto& [width, height] : screens)
    {
        SCOPED_TRACE(std::to_string(static_cast<int>(width)) + "x" +
                     std::to_string(static_cast<int>(height)));
        GameScene& scene = LaidOut(width, height);
        scene.ComputeHudOffset();
        const GUIControl* mount = scene.FindControl("mount_up");
        ASSERT_NE(mount, nullptr);
        // The mount's drawn panel ends 10 texels of the 512 short of the picture's far edge.
        const Engine::Rect& m = mount->Rect;
        if (width > height)
        {
            // The offset must be positive, or the bound below could hold for a mount that never
            // slid. Landscape slides down and portrait to the right, so each branch checks its own
            // axis.
            EXPECT_GT(scene.HudOffset.y, 0.0f);
            EXPECT_LE(m.y1 + scene.HudOffset.y - 10.0f * (m.y1 - m.y0) / 512.0f, height);
        }
        else
        {
            EXPECT_GT(scene.HudOffset.x, 0.0f);
            EXPECT_LE(m.x1 + scene.HudOffset.x - 10.0f * (m.x1 - m.x0) / 512.0f, width);
        }
    }
}

// The layout files beside a fixture layout skeleton whose star slots stand far from the stars'
// static rects.
class GameSceneHudSkeletonTest : public Engine::Testing::AnimationTest
{
protected:
    // The shipped layouts are scrambled before they are stored, the form in which the game reads
    // its data files. The skeleton's slots carry the names of the star controls, so the animation
    // can override those rects.
    void SetUp() override
    {
        AnimationTest::SetUp();
        for (const char* name : {"gamescene_v.desc", "gamescene_h.desc"})
        {
            std::string text =
                ProfileTesting::ReadFile(std::string(QS_SOURCE_DIR) + "/content/layouts/" + name);
            Engine::ScrambleBytes(text);
            Put(std::string("data/") + name, text);
        }
        PutSkeleton("moved_stars",
                    FlightTesting::SkeletonJson({{"scp_star", "still", -300, 200, 40, 40},
                                                 {"rect_scp_star2", "still", -250, 200, 40, 40},
                                                 {"rect_scp_star3", "still", -200, 200, 40, 40}},
                                                {{"active", 1.0f}}));
        Graphics::ScreenWidth = 768;
        Graphics::ScreenHeight = 1024;
    }

    // The scene is shared, so it must let go of this test's animation before the base fixture is
    // torn down.
    void TearDown() override
    {
        GameScene& scene = TheGameScene();
        scene.LayoutAnimation = nullptr;
        scene.Controls.clear();
        AnimationTest::TearDown();
    }
};

TEST_F(GameSceneHudSkeletonTest, StarsAreBornAtTheirStaticRectsWhileTheLayoutAnimationPlays)
{
    Engine::SpineAnimation* moved = Make("moved_stars");
    ASSERT_NE(moved, nullptr);
    GameScene& scene = TheGameScene();
    scene.Controls.clear();
    scene.Layout(true);
    // The animation is attached after the layout, and the offset update that follows brings its
    // slots into the rects HudRect returns.
    scene.LayoutAnimation = moved;
    scene.UpdateLayoutOffset();
    const Engine::Rect slot = scene.HudRect("scp_star");
    // Guards the test itself: were the animated slot near the static rect, the checks below could
    // not tell which one GetStarPoint used. The expected points equal those of the portrait layout
    // without an animation.
    ASSERT_GT(std::abs((slot.x0 + slot.x1) / 2 - 599), 50.0f) << "the slot stands elsewhere";
    ExpectPoint(scene.GetStarPoint(1), 599, 96.5f, "star 1");
    ExpectPoint(scene.GetStarPoint(3), 726.5f, 96.5f, "star 3");
}

} // namespace
