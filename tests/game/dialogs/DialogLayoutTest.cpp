// One layout rule for every dialog: without its layout skeleton a control's picture, its button
// and its fitted text all stand on its static rect; with the skeleton all of them come from the
// same-named slot. Also the placement below the diamonds bar and the rate dialog's characters,
// which need a skeleton.

#include "game/dialogs/DialogTestSupport.h"

#include "Engine/Animation/AnimationCache.h"
#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureManager.h"
#include "game/dialogs/RateGameScene.h"
#include "game/scenes/ResourceBar.h"
#include "support/RecordingRenderer.h"

#include <algorithm>

namespace
{

using DialogTesting::DialogTest;
using DialogTesting::FixtureDialog;
using Engine::AnimationCache;
using Engine::Graphics;

constexpr Engine::Rect kActionRect{100, 200, 300, 260};

void ExpectRect(const Engine::Rect& actual, const Engine::Rect& expected, const char* what)
{
    EXPECT_NEAR(actual.x0, expected.x0, 0.01f) << what;
    EXPECT_NEAR(actual.y0, expected.y0, 0.01f) << what;
    EXPECT_NEAR(actual.x1, expected.x1, 0.01f) << what;
    EXPECT_NEAR(actual.y1, expected.y1, 0.01f) << what;
}

// The bounds of the last quad drawn.
Engine::Rect LastQuad(const Engine::Testing::RecordingRenderer& renderer)
{
    Engine::Rect bounds{1e9f, 1e9f, -1e9f, -1e9f};
    for (const Engine::Vertex& v : renderer.draws.back().vertices)
    {
        bounds = {std::min(bounds.x0, v.x), std::min(bounds.y0, v.y), std::max(bounds.x1, v.x),
                  std::max(bounds.y1, v.y)};
    }
    return bounds;
}

class DialogLayoutTest : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        Engine::TextureManager::StaticInit();
        Engine::TextureManager::GetOrCreate("fixture_page.png")->glId = 7;
        picture = Engine::TextureManager::GetOrCreate("action.png");
        picture->glId = 8;
        Put("data/fixture.atlas", DialogTesting::kFixtureAtlas);
        for (const char* name : {"scene_fixture", "scene_bar", "character_water", "character_air"})
        {
            Put(std::string("data/") + name + ".json", DialogTesting::kFixtureSkeleton);
        }
        Engine::FileSystem::Init();
        AnimationCache::CreateAll(
            1.0f, {"scene_fixture", "scene_bar", "character_water", "character_air"},
            {"fixture", "fixture", "fixture", "fixture"}, 1.0f, 1.0f);
    }
    void TearDown() override
    {
        Reset(dialog);
        Reset(below);
        ResourceBar::DiamondsMount = nullptr;
        AnimationCache::DeleteAll();
        AnimationCache::DeleteAtlases();
        Engine::TextureManager::StaticInit();
        DialogTest::TearDown();
    }

    void Open(FixtureDialog& scene, const char* layout)
    {
        scene.LayoutName = layout;
        GUIControl action = FixtureDialog::Control("action", kActionRect);
        action.Texture = picture;
        scene.SetControls(
            {FixtureDialog::Control("rect_scene_border", {50, 50, 450, 350}), action});
        SceneManager::SwitchTo(&scene);
        ASSERT_NE(scene.Action, nullptr);
    }

    Engine::Testing::RendererScope scope;
    Engine::Texture* picture = nullptr;
    FixtureDialog dialog;
    FixtureDialog below{"below", nullptr, DialogScene::Placement::BelowDiamondsBar};
};

// A dialog without its layout skeleton draws every control on its static rect; each dialog carries
// its own "rect_scene_border"; a dialog is never opened as its own parent or grandparent
// (DialogSceneTest.ADialogIsNeverMadeItsOwnParentOrGrandparent).
TEST_F(DialogLayoutTest, WithoutItsSkeletonEveryControlStandsOnItsStaticRect)
{
    Open(dialog, "scene_missing");
    ASSERT_EQ(dialog.LayoutAnimation, nullptr);

    ExpectRect(dialog.GetControlRect("action"), kActionRect, "geometry");
    ExpectRect(dialog.Action->GetNormalRect(), kActionRect, "button");
    dialog.DrawControl("action");
    ExpectRect(LastQuad(scope.renderer), kActionRect, "picture");
    EXPECT_EQ(scope.renderer.textures.back(), picture);
}

TEST_F(DialogLayoutTest, WithItsSkeletonEveryControlComesFromItsSlot)
{
    Open(dialog, "scene_fixture");
    ASSERT_NE(dialog.LayoutAnimation, nullptr);
    const Engine::Point centre{512.0f, 384.0f};
    EXPECT_FLOAT_EQ(dialog.LayoutOffset.x, centre.x);
    EXPECT_FLOAT_EQ(dialog.LayoutOffset.y, centre.y);
    // The frame fits the screen: min(768 / 300, 1024 / 400).
    const float scale = 2.56f;
    EXPECT_NEAR(dialog.LayoutAnimation->rootScaleX, scale, 1e-4f);
    const Engine::Rect slot{centre.x + (120 - 50) * scale, centre.y - (60 + 25) * scale,
                            centre.x + (120 + 50) * scale, centre.y - (60 - 25) * scale};
    // Buttons made in Show are placed from the slots from the next pass on.
    dialog.CreateControls();

    ExpectRect(dialog.GetControlRect("action"), slot, "geometry");
    ExpectRect(dialog.Action->GetNormalRect(), slot, "button");
    dialog.DrawControl("action");
    ExpectRect(LastQuad(scope.renderer), slot, "picture");
    EXPECT_EQ(scope.renderer.textures.back(), picture);
}

TEST_F(DialogLayoutTest, SomeDialogsStandBelowTheDiamondsBar)
{
    for (FixtureDialog* scene : {&dialog, &below})
    {
        ResourceBar::DiamondsMount = nullptr;
        EXPECT_FLOAT_EQ(scene->GetCenter().y, 384.0f) << scene->Name << ": no bar, no room taken";
    }
    ResourceBar::DiamondsMount = AnimationCache::Acquire("scene_bar");
    ResourceBar::DiamondsMount->Play("default", "loop", true);
    // The bounds hang from the bar's offset (the screen's top-right corner) 100 pixels down.
    EXPECT_FLOAT_EQ(below.DiamondsBarBottom(), 100.0f);
    EXPECT_FLOAT_EQ(below.GetCenter().x, 512.0f);
    EXPECT_FLOAT_EQ(below.GetCenter().y, 434.0f);
    EXPECT_FLOAT_EQ(dialog.GetCenter().y, 384.0f);

    // As the dialogs below the bar do, it wants the bar, so its activation keeps the mount.
    below.WantsDiamondsBar = true;
    Open(below, "scene_fixture");
    ASSERT_NE(below.LayoutAnimation, nullptr);
    EXPECT_FLOAT_EQ(below.LayoutOffset.y, 434.0f);
    // min(1024 / 400, (768 - 100) / 300): the height below the bar holds the frame.
    EXPECT_NEAR(below.LayoutAnimation->rootScaleX, 668.0f / 300.0f, 1e-4f);
}

TEST_F(DialogLayoutTest, TheRateDialogDrawsOnlyPlayingCharactersAndStopsThemWhenLeft)
{
    RateGameScene& rate = Use(TheRateGameScene());
    rate.Controls = {FixtureDialog::Control("rect_character_air", {10, 20, 30, 60}),
                     FixtureDialog::Control("rect_character_water", {100, 100, 200, 200})};
    rate.AirCharacter = AnimationCache::Acquire("character_air");
    rate.WaterCharacter = AnimationCache::Acquire("character_water");
    rate.AirCharacter->Play("default", "loop", true);
    rate.WaterCharacter->position = {-1.0f, -1.0f};

    rate.DrawCharacters();
    EXPECT_FLOAT_EQ(rate.AirCharacter->position.x, 20.0f);
    EXPECT_FLOAT_EQ(rate.AirCharacter->position.y, 40.0f);
    EXPECT_FLOAT_EQ(rate.WaterCharacter->position.x, -1.0f) << "not playing: not drawn";

    rate.WaterCharacter->Play("default", "loop", true);
    rate.Leave(false);
    EXPECT_FALSE(rate.AirCharacter->playing);
    EXPECT_FALSE(rate.WaterCharacter->playing);
    rate.AirCharacter = rate.WaterCharacter = nullptr;
}

} // namespace
