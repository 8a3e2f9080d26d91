// The diamonds and lives on the map over the player's progress: nothing passed, the alchemy
// level that unlocks them just passed, and later. The parts, their add buttons and the band
// behind them appear together; the welcome animations play only on the way back from that
// level; the add-life button is grey at full lives; the add buttons open the shop and, below full
// lives, the lives refill over the map.

#include "game/map/MapSceneTestSupport.h"

#include "Engine/Render/Texture.h"
#include "game/dialogs/AddMoneyScene.h"
#include "game/dialogs/RefillLivesScene.h"
#include "game/scenes/Button.h"
#include "game/scenes/SceneRects.h"

#include <gtest/gtest.h>

namespace
{

// Progress values for the pack's levels in order and for its first alchemy level, with what the
// map should show for them. The two strings are the animation names for showing the parts.
struct UnlockCase
{
    const char* name;
    std::vector<int32_t> levels;
    int32_t alchemy;
    int32_t lastPassedAlchemy;
    bool unlocked;
    const char* diamonds;
    const char* lives;
};

class MapUnlocksTest : public MapTesting::MapSceneTest
{
protected:
    void SetUp() override
    {
        // The unlock levels are set after the base SetUp, so that they hold whatever it puts in
        // place.
        MapSceneTest::SetUp();
        // The fixture's alchemy level is 2.
        GameplaySettings::DiamondsUnlockedLevel = 2;
        GameplaySettings::LivesUnlockedLevel = 2;
    }

    bool GradientDrawn()
    {
        renderer.renderer.textures.clear();
        // With no texture current, the draw has to bind the band's picture again instead of
        // relying on one left from an earlier draw.
        Engine::Graphics::CurrentTexture = nullptr;
        const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        TheMapScene().Draw(white);
        for (const Engine::Texture* texture : renderer.renderer.textures)
        {
            // Unbinding a texture is recorded as null, so the entry is checked before its name is
            // read.
            if (texture != nullptr && texture->name == "map_gradient.png")
            {
                return true;
            }
        }
        return false;
    }
};

TEST_F(MapUnlocksTest, PartsButtonsBandAndAnimationsFollowTheProgress)
{
    // The last two cases differ only in the third level's progress, 1 against 2. The last passed
    // alchemy level is 2 in both, so that number alone does not choose the welcome animation.
    const UnlockCase cases[] = {
        {"nothing passed", {1, 0, 0}, 0, 0, false, "activate_diamonds", "activate_live"},
        {"the alchemy level just passed",
         {2, 2, 1},
         2,
         2,
         true,
         "activate_diamonds_new",
         "activate_live_new"},
        {"later", {2, 2, 2}, 2, 2, true, "activate_diamonds", "activate_live"},
    };
    MapScene& map = OnScreen(768, 1024);
    // The controls are made once; in the loop UpdateResourceButtons alone has to bring them in
    // line with the changed progress.
    map.CreateControls();
    for (const UnlockCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        LevelPack& alpha = Pack("alpha");
        for (size_t i = 0; i < c.levels.size(); ++i)
        {
            alpha.Levels[i].Progress = c.levels[i];
        }
        alpha.Alchemy[0].Progress = c.alchemy;
        EXPECT_EQ(ResourceBar::LastPassedAlchemyLevel(), c.lastPassedAlchemy);
        EXPECT_EQ(ResourceBar::AnimationName(true, true), c.diamonds);
        EXPECT_EQ(ResourceBar::AnimationName(true, false), c.lives);
        // The first argument chooses between showing and hiding, the second between diamonds and
        // lives. The name for hiding is the same in all three cases.
        EXPECT_EQ(ResourceBar::AnimationName(false, true), "deactivate_diamonds");
        EXPECT_EQ(ResourceBar::DiamondsShown(false, map), c.unlocked);
        EXPECT_EQ(ResourceBar::LivesShown(false, map), c.unlocked);
        map.UpdateResourceButtons();
        ASSERT_NE(map.AddDiamondsButton, nullptr);
        ASSERT_NE(map.AddLifeButton, nullptr);
        EXPECT_EQ(map.AddDiamondsButton->Visible, c.unlocked);
        EXPECT_EQ(map.AddLifeButton->Visible, c.unlocked);
        EXPECT_EQ(GradientDrawn(), c.unlocked);
    }
}

TEST_F(MapUnlocksTest, TheAddLifeButtonIsGreyAtFullLives)
{
    MapScene& map = OnScreen(768, 1024);
    map.CreateControls();
    // The two values on either side of the limit: one life below it gives the coloured pair of
    // pictures, the limit itself gives grey for both the normal and the pressed state.
    for (const int32_t lives :
         {GameplaySettings::LivesMaxValue - 1, GameplaySettings::LivesMaxValue})
    {
        Settings::Money[Settings::LivesPurse] = lives;
        map.UpdateResourceButtons();
        const bool full = lives >= GameplaySettings::LivesMaxValue;
        EXPECT_EQ(map.AddLifeButton->NormalTexture->name,
                  full ? "button_res_add_life_gray.png" : "button_res_add_life.png");
        EXPECT_EQ(map.AddLifeButton->PressedTexture->name,
                  full ? "button_res_add_life_gray.png" : "button_res_add_life_hl.png");
    }
}

// The third case touches the add-life button at 5 lives, the full count here, and expects no scene
// although the button is visible.
TEST_F(MapUnlocksTest, TheAddButtonsOpenTheShopAndBelowFullLivesTheRefill)
{
    BaseScene& shop = TheAddMoneyScene();
    BaseScene& refill = TheRefillLivesScene();
    const struct
    {
        bool diamonds;
        int32_t lives;
        BaseScene* opened;
    } cases[] = {
        {true, 5, &shop},
        {false, 3, &refill},
        {false, 5, nullptr},
    };
    MapScene& map = OnScreen(768, 1024);
    // Both the level and the alchemy level count as passed, which makes the buttons visible; the
    // touches below depend on that.
    Pack("alpha").Levels[0].Progress = 2;
    Pack("alpha").Alchemy[0].Progress = 2;
    map.CreateControls();
    map.UpdateResourceButtons();
    for (const auto& c : cases)
    {
        Settings::Money[Settings::LivesPurse] = c.lives;
        const Button* button = c.diamonds ? map.AddDiamondsButton : map.AddLifeButton;
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->Visible);
        // Pressing and releasing at the same point, the centre of the button, makes a click that
        // goes through the map's own touch handling.
        const Engine::Point at = SceneRects::Centre(button->GetNormalRect());
        map.OnTouchDown(at.x, at.y);
        map.OnTouchUp(at.x, at.y);
        EXPECT_EQ(SceneManager::PendingScene, c.opened) << c.diamonds << " " << c.lives;
        if (c.opened != nullptr)
        {
            EXPECT_EQ(c.opened->Parent, &map);
            // The dialogs are global, so the link to the map is cut again. The pending scene is
            // cleared as well, or the last case would see the refill left by the one before it.
            c.opened->Parent = nullptr;
        }
        SceneManager::PendingScene = nullptr;
    }
}

} // namespace
