// The resource bar's add buttons of a scene: made once, only for the parts the scene wants, and
// placed from the static rects of "resources.desc" moved by the bar's offsets while the bar has
// no mount, whatever the scene's own layout.

#include "game/profile/ProfileTestSupport.h"

#include "Engine/Render/Graphics.h"
#include "game/scenes/BaseScene.h"
#include "game/scenes/Button.h"
#include "game/scenes/GUIButtonManager.h"
#include "game/scenes/ResourceBar.h"

#include <gtest/gtest.h>

namespace
{

class BarScene : public BaseScene
{
public:
    BarScene() : BaseScene(90) { DescNames.push_back("resources"); }
    ~BarScene() = default;
};

class ResourceButtonPlacementTest : public ProfileTesting::ProfileTest
{
protected:
    void SetUp() override
    {
        ProfileTest::SetUp();
        savedWidth = Engine::Graphics::ScreenWidth;
        savedHeight = Engine::Graphics::ScreenHeight;
        Engine::Graphics::ScreenWidth = 1000.0f;
        Engine::Graphics::ScreenHeight = 768.0f;
        PutScrambledData(
            "resources.desc",
            "<GUIControl>\n{\n Name=button_res_add_diamonds\n"
            " Rect={ -120, 30, -40, 110 }\n}\n"
            "<GUIControl>\n{\n Name=button_res_add_diamonds_hl\n"
            " Rect={ -124, 26, -36, 114 }\n}\n"
            "<GUIControl>\n{\n Name=button_res_add_life\n Rect={ 390, 30, 470, 110 }\n}\n"
            "<GUIControl>\n{\n Name=button_res_add_life_hl\n"
            " Rect={ 386, 26, 474, 114 }\n}\n");
        ResourceBar::DiamondsMount = nullptr;
        ResourceBar::LivesMount = nullptr;
    }
    void TearDown() override
    {
        GUIButtonManager::DestroyAll();
        Engine::Graphics::ScreenWidth = savedWidth;
        Engine::Graphics::ScreenHeight = savedHeight;
        ProfileTest::TearDown();
    }
    float savedWidth = 0.0f;
    float savedHeight = 0.0f;
};

TEST_F(ResourceButtonPlacementTest, MadeOnceForTheWantedPartsAndPlacedAtTheBarsOffsets)
{
    BarScene scene;
    scene.WantsDiamondsBar = true;
    scene.Layout(true);
    // The scene's own layout offset plays no part.
    scene.LayoutOffset = {300.0f, 300.0f};
    scene.CreateResourceButtons();
    ASSERT_NE(scene.AddDiamondsButton, nullptr);
    EXPECT_EQ(scene.AddLifeButton, nullptr) << "the scene does not want the lives part";
    EXPECT_EQ(scene.AddDiamondsButton->ControlId, 1);
    Button* first = scene.AddDiamondsButton;
    // GUI scale 768 / 1536: the rect halves and hangs from the top-right corner.
    EXPECT_FLOAT_EQ(scene.AddDiamondsButton->NormalCentre.x, 1000.0f - 40.0f);
    EXPECT_FLOAT_EQ(scene.AddDiamondsButton->NormalCentre.y, 35.0f);
    EXPECT_FLOAT_EQ(scene.AddDiamondsButton->NormalSize.x, 40.0f);
    EXPECT_FLOAT_EQ(scene.AddDiamondsButton->PressedSize.x, 44.0f);

    scene.WantsLivesBar = true;
    scene.CreateResourceButtons();
    EXPECT_EQ(scene.AddDiamondsButton, first) << "made once";
    ASSERT_NE(scene.AddLifeButton, nullptr);
    EXPECT_EQ(scene.AddLifeButton->ControlId, 2);
    EXPECT_FLOAT_EQ(scene.AddLifeButton->NormalCentre.x, 215.0f);
    EXPECT_EQ(GUIButtonManager::Elements().size(), 2u);
}

} // namespace
