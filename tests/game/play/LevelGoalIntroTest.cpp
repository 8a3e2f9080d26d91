// The level-goal presentation: its header key, the start panel from the static layout when the
// fire character is missing, and the goal icons flying once per display.

#include "game/play/SceneLayoutTestSupport.h"

#include "Engine/Animation/AnimationCache.h"
#include "Engine/Render/TextureManager.h"
#include "game/play/AlchemyData.h"
#include "game/play/AlchemyPieceTestSupport.h"
#include "game/scenes/GameAnimations.h"
#include "support/RecordingRenderer.h"

#include "Engine/Effects/FX.h"
#include "Engine/Effects/FXManager.h"
#include "Engine/Render/Graphics.h"
#include "game/board/BaseField.h"
#include "game/board/LevelDesc.h"
#include "game/play/GameFXHost.h"
#include "game/play/GameScene.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using Engine::Graphics;

// Stands in for a board in its goal state, with the answers fixed by the two fields. The timers
// that steer the intro are the base class's own, and tests set them directly.
class GoalStateField : public BaseField
{
public:
    bool IsGoalState() override { return goalState; }
    float GetStateTimer() override { return stateTimer; }

    bool goalState = true;
    // The time left in the state, in milliseconds; the icon flights are expected to last exactly
    // this long.
    float stateTimer = 700.0f;
};

class LevelGoalIntroTest : public PlayTesting::SceneLayoutTest
{
protected:
    void SetUp() override
    {
        SceneLayoutTest::SetUp();
        Graphics::ScreenWidth = 768;
        Graphics::ScreenHeight = 1024;
        TheGameScene().Layout(true);
        // Starts from an empty description, so that the two goals added below are the whole list
        // and the flight counts of 2 hold.
        TheLevelDesc = LevelDesc();
        TheLevelDesc.Mode = 3;
        TheLevelDesc.Goals.AddGoal(5, 0, 301, "goal_drop1");
        TheLevelDesc.Goals.AddGoal(8, 0, 302, "goal_drop2");
        field.SetCenter({384, 512});
        // The global points at a member of the fixture, so TearDown must clear it before the
        // fixture is destroyed.
        TheField = &field;
    }

    void TearDown() override
    {
        // The host outlives the test; flights left in it would add to the next test's count.
        Engine::FXManager::DeleteAll(TheFXHost.Active);
        Engine::FXManager::DeleteAll(TheFXHost.Delayed);
        TheField = nullptr;
        TheLevelDesc = LevelDesc();
        TheGameScene().Controls.clear();
        SceneLayoutTest::TearDown();
    }

    GoalStateField field;
};

TEST_F(LevelGoalIntroTest, HeaderKeyNamesTheMode)
{
    for (int32_t mode : {0, 3, 5})
    {
        TheLevelDesc.Mode = mode;
        EXPECT_EQ(GameScene::LevelGoalHeaderKey(), "levelgoal_mode" + std::to_string(mode));
    }
}

TEST_F(LevelGoalIntroTest, WithoutTheCharacterTheStaticSlotsAreUsed)
{
    GameScene& scene = TheGameScene();
    // The null stands for the missing character.
    scene.LayoutLevelStartGoals(nullptr, {384, 512});
    const GoalPanel& panel = scene.LevelStartGoals;
    // Four slots although the level has two goals: their number comes from the layout, not from
    // the level.
    ASSERT_EQ(panel.IconRects.size(), 4u);
    EXPECT_TRUE(panel.Centred);
    // rect_ls_goal_mount1 of the layout, halved: a screen rect, wherever the character stands.
    EXPECT_FLOAT_EQ(panel.IconRects[0].x0, 322);
    EXPECT_FLOAT_EQ(panel.IconRects[0].y1, 379);
    // The counter keeps its offset from the first mount under every mount.
    const Engine::Rect& counter = panel.CounterRects[3];
    const Engine::Rect& mount = panel.IconRects[3];
    // Centres are compared, so the counter and the icon may differ in width.
    EXPECT_FLOAT_EQ((counter.x0 + counter.x1) / 2, (mount.x0 + mount.x1) / 2);
    EXPECT_FLOAT_EQ(counter.y1 - counter.y0, 40);
}

TEST_F(LevelGoalIntroTest, IconsFlyOncePerDisplayOverTheRemainingStateTime)
{
    GameScene& scene = TheGameScene();
    // Still showing: nothing flies.
    field.GoalTimer = 300.0f;
    field.GoalIconTimer = 0.0f;
    scene.DrawLevelGoalIntro();
    EXPECT_TRUE(TheFXHost.Active.empty());

    // The first frame after the display ended.
    field.GoalTimer = 0.0f;
    // A full icon timer together with a display timer of 0 marks this one frame. The flights start
    // on that pair of values, which the other tests set up the same way.
    field.GoalIconTimer = field.TimerPeriod;
    scene.DrawLevelGoalIntro();
    ASSERT_EQ(TheFXHost.Active.size(), 2u) << "one flight per goal";
    for (const auto& effect : TheFXHost.Active)
    {
        EXPECT_FLOAT_EQ(effect->RemainingTime, 700.0f);
        EXPECT_EQ(effect->Layer, 7);
    }

    // Later frames of the fade start none again.
    field.GoalIconTimer = field.TimerPeriod - 20.0f;
    scene.DrawLevelGoalIntro();
    EXPECT_EQ(TheFXHost.Active.size(), 2u);
}

// The screen darkens to six tenths over the fade period while the goal shows and clears over it
// after the display.
TEST_F(LevelGoalIntroTest, TheScreenDarkensToSixTenthsWhileTheGoalShows)
{
    Engine::Testing::RendererScope scope;
    struct Case
    {
        float goalTimer;
        float fadeTimer;
        float alpha;
    };
    // The quarters follow from a fade period of 200 ms. While the goal shows, the cover grows as
    // the timer runs down: 1 - 150/200 = 0.25. After the display it shrinks with the timer: 50/200
    // = 0.25.
    const Case cases[] = {
        {300.0f, 150.0f, 0.6f * 0.25f},
        {300.0f, 0.0f, 0.6f},
        {0.0f, 50.0f, 0.6f * 0.25f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fadeTimer);
        field.GoalTimer = c.goalTimer;
        field.GoalIconTimer = c.fadeTimer;
        // Cleared for each case, so that the first recorded draw is this case's cover.
        scope.renderer.draws.clear();
        TheGameScene().DrawLevelGoalIntro();
        ASSERT_FALSE(scope.renderer.draws.empty());
        // The cover comes before anything else the intro draws, as a quad with one alpha to check.
        const auto& cover = scope.renderer.draws.front().vertices;
        ASSERT_EQ(cover.size(), 4u);
        // Vertex colours run to 255, so the three cases expect 38.25, 153 and 38.25; the tolerance
        // covers rounding to a whole number.
        EXPECT_NEAR(cover[0].color[3], c.alpha * 255.0f, 1.0f);
        Engine::FXManager::DeleteAll(TheFXHost.Active);
    }
}

// Every icon bends at the point halfway between the field's centre and its lower corner on the
// side away from the HUD: bottom right in portrait, bottom left in landscape.
TEST_F(LevelGoalIntroTest, TheIconsBendHalfwayToTheFieldsLowerCornerAwayFromTheHud)
{
    struct Case
    {
        float width;
        float height;
        bool rightCorner;
    };
    const Case cases[] = {{768, 1024, true}, {1024, 768, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.width);
        // The flights of the case before would otherwise raise the count to four.
        Engine::FXManager::DeleteAll(TheFXHost.Active);
        Graphics::ScreenWidth = c.width;
        Graphics::ScreenHeight = c.height;
        // Off the screen's centre, so that no axis gives the same point by chance.
        field.SetCenter({300, 420});
        // Read after SetCenter, so that the expected points come from the moved field.
        const Engine::Rect r = field.FieldRect;
        const Engine::Point centre{(r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2};
        // y grows downwards, so y1 is the lower edge.
        const Engine::Point corner{c.rightCorner ? r.x1 : r.x0, r.y1};
        field.GoalTimer = 0.0f;
        field.GoalIconTimer = field.TimerPeriod;
        TheGameScene().DrawLevelGoalIntro();
        ASSERT_EQ(TheFXHost.Active.size(), 2u);
        for (const auto& effect : TheFXHost.Active)
        {
            // The host's list gives a base type; the path points belong to FX.
            const auto* flight = dynamic_cast<const Engine::FX*>(effect.get());
            ASSERT_NE(flight, nullptr);
            ASSERT_EQ(flight->InputPoints.size(), 3u);
            // Measured across the field, the bend lies at three quarters of its width in portrait
            // and at one quarter in landscape, and at three quarters of its height in both.
            EXPECT_FLOAT_EQ(flight->InputPoints[1].x, (centre.x + corner.x) / 2);
            EXPECT_FLOAT_EQ(flight->InputPoints[1].y, (centre.y + corner.y) / 2);
        }
    }
}

TEST_F(LevelGoalIntroTest, AnElementGoalFliesTheElementsPicture)
{
    // The files have to be in place before the file system starts and the cache loads the skeleton
    // and atlas from them.
    Put("data/alchemy_elements.json", AlchemyTesting::ElementsSkeleton());
    Put("data/alchemy_elements.atlas", AlchemyTesting::kElementsAtlas);
    Engine::FileSystem::Init();
    Engine::AnimationCache::CreateAll(1.0f, {"alchemy_elements"}, {"alchemy_elements"}, 1.0f, 1.0f);
    Engine::Texture* page = Engine::TextureManager::GetOrCreate("alchemy_elements.png");
    // The list is global and is put back at the end, so that other tests do not look for this
    // atlas.
    const std::vector<std::string> saved = GameAnimations::AlchemyModeAtlases;
    GameAnimations::AlchemyModeAtlases = {"alchemy_elements"};
    AlchemyData::AddElement(0, "none");
    AlchemyData::AddElement(1, "fire");
    // Turns the second goal into an element goal: 1 is the id under which fire was added. The
    // first goal stays ordinary for comparison.
    TheLevelDesc.Goals.Items.back().GoalExtra = 1;

    field.GoalTimer = 0.0f;
    field.GoalIconTimer = field.TimerPeriod;
    TheGameScene().DrawLevelGoalIntro();
    ASSERT_EQ(TheFXHost.Active.size(), 2u);
    // Flights are started in the order of the goals, so index 0 is the ordinary goal and index 1
    // the element.
    const auto* drop = dynamic_cast<const Engine::FX*>(TheFXHost.Active[0].get());
    const auto* element = dynamic_cast<const Engine::FX*>(TheFXHost.Active[1].get());
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->SpriteTexture, page);
    // The element is one region of a shared page, ending at a quarter of its width and half of its
    // height, so the flight must carry these bounds and not the whole texture.
    EXPECT_FLOAT_EQ(element->UV.x0, 0.0f);
    EXPECT_FLOAT_EQ(element->UV.x1, 0.25f);
    EXPECT_FLOAT_EQ(element->UV.y1, 0.5f);
    EXPECT_FLOAT_EQ(drop->UV.x1, 1.0f) << "an ordinary goal keeps its whole picture";

    GameAnimations::AlchemyModeAtlases = saved;
    AlchemyData::Clear();
    // Instances go before the atlases they draw from.
    Engine::AnimationCache::DeleteAll();
    Engine::AnimationCache::DeleteAtlases();
}

} // namespace
