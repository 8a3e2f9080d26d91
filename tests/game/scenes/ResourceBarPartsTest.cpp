// The resource bar's parts and their add buttons: shown once their part is unlocked and wanted
// by the scene, the add-life button greyed while the lives are full. The clicks are in
// ResourceButtonsTest.

#include "game/scenes/SceneTestSupport.h"

#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureManager.h"
#include "game/dialogs/AddMoneyScene.h"
#include "game/dialogs/RefillLivesScene.h"
#include "game/profile/Settings.h"
#include "game/scenes/Button.h"
#include "game/scenes/GameAnimations.h"
#include "game/scenes/ResourceBar.h"
#include "game/values/GameplaySettings.h"
#include "game/values/SceneId.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// A scene that wants both parts of the bar, as the map does.
class BarScene : public BaseScene
{
public:
    BarScene() : BaseScene(SceneId::Map) {}
    ~BarScene() = default;
};

class ResourceBarPartsTest : public SceneTest
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        GameplaySettings::SetDefaults();
        savedLives_ = Settings::Money[Settings::LivesPurse];
        for (const char* name :
             {"button_res_add_life", "button_res_add_life_hl", "button_res_add_life_gray"})
        {
            // The controls are added by hand instead of from a layout file. Each texture is named
            // after its control, so a test can tell from the name which look a button has taken.
            GUIControl control;
            control.Name = name;
            control.Texture = Engine::TextureManager::GetOrCreate(std::string(name) + ".png");
            scene.Controls.push_back(control);
        }
        scene.AddDiamondsButton = MakeButton();
        scene.AddLifeButton = MakeButton();
        // Whether a part shows can depend on how its scene relates to the current one, so the test
        // scene is made current.
        SceneManager::CurrentScene = &scene;
    }
    void TearDown() override
    {
        // The fixture made these two buttons and deletes them itself. The pointers are cleared
        // afterwards, so the base teardown and the scene's destructor find nothing stale.
        delete scene.AddDiamondsButton;
        delete scene.AddLifeButton;
        scene.AddDiamondsButton = nullptr;
        scene.AddLifeButton = nullptr;
        // Both dialogs outlive the test, so they are detached here and cannot go on pointing at
        // its scene.
        TheAddMoneyScene().Parent = nullptr;
        TheRefillLivesScene().Parent = nullptr;
        Settings::Money[Settings::LivesPurse] = savedLives_;
        GameplaySettings::SetDefaults();
        Engine::TextureManager::StaticInit();
        SceneTest::TearDown();
    }

    Button* MakeButton()
    {
        // The geometry is arbitrary and both textures are null, so a texture found on the button
        // later was put there by the update under test.
        return new Button(0, &scene, {}, {10.0f, 10.0f}, nullptr, {}, {10.0f, 10.0f}, nullptr);
    }

    std::string Texture(const Button* button) const
    {
        // A button without a texture gives an empty name, so a failed row reports a mismatch
        // instead of reading through null.
        return button->NormalTexture != nullptr ? button->NormalTexture->name : "";
    }

    BarScene scene;
    int32_t savedLives_ = 0;
};

TEST_F(ResourceBarPartsTest, ButtonsShowOnceUnlockedAndWantedAndTheLifeButtonGreysWhenFull)
{
    struct Case
    {
        const char* what;
        bool wantsDiamonds;
        bool wantsLives;
        int32_t unlockLevel;
        int32_t lives;
        bool diamondsShown;
        bool lifeShown;
        const char* lifeTexture;
    };
    // The progress the unlocks are measured against is the first level here.
    ASSERT_EQ(ResourceBar::LastPassedAlchemyLevel(), 0);
    // An unlock level of 0 is met by progress 0, while level 1 is not. Five lives equal the
    // maximum and grey the button; three do not. The rows with hidden buttons still expect the
    // normal texture, because the look follows the lives and not the visibility.
    const Case cases[] = {
        {"both wanted, unlocked, a life missing", true, true, 0, 3, true, true,
         "button_res_add_life.png"},
        {"lives full", true, true, 0, 5, true, true, "button_res_add_life_gray.png"},
        {"not wanted", false, false, 0, 3, false, false, "button_res_add_life.png"},
        {"still locked", true, true, 1, 3, false, false, "button_res_add_life.png"},
    };
    // The same buttons go through the rows in turn, so the row after the full one also checks that
    // the grey texture is taken off again.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        scene.WantsDiamondsBar = c.wantsDiamonds;
        scene.WantsLivesBar = c.wantsLives;
        GameplaySettings::DiamondsUnlockedLevel = c.unlockLevel;
        GameplaySettings::LivesUnlockedLevel = c.unlockLevel;
        GameplaySettings::LivesMaxValue = 5;
        Settings::Money[Settings::LivesPurse] = c.lives;
        scene.UpdateResourceButtons();
        EXPECT_EQ(scene.AddDiamondsButton->Visible, c.diamondsShown);
        EXPECT_EQ(scene.AddLifeButton->Visible, c.lifeShown);
        EXPECT_EQ(Texture(scene.AddLifeButton), c.lifeTexture);
    }
}

// Without its flag a part shows once unlocked, while the scene wants it or activates; with the
// flag only while its mount exists and the scene does not lie under the current one.
TEST_F(ResourceBarPartsTest, ThePartsShowWhenUnlockedAndWantedOrWhileTheirMountLives)
{
    scene.WantsDiamondsBar = true;
    scene.WantsLivesBar = false;
    // In the active state the wishes alone decide once both parts are unlocked: diamonds show,
    // lives do not.
    scene.State = BaseScene::StateActive;
    GameplaySettings::DiamondsUnlockedLevel = 0;
    GameplaySettings::LivesUnlockedLevel = 0;
    EXPECT_TRUE(ResourceBar::DiamondsShown(false, scene));
    EXPECT_FALSE(ResourceBar::LivesShown(false, scene));
    scene.State = BaseScene::StateActivate;
    EXPECT_TRUE(ResourceBar::LivesShown(false, scene)) << "an activating scene shows both";
    // Progress is still 0, so a level of 1 locks the part although the scene goes on wanting it
    // and is activating.
    GameplaySettings::DiamondsUnlockedLevel = 1;
    EXPECT_FALSE(ResourceBar::DiamondsShown(false, scene)) << "still locked";
    EXPECT_FALSE(ResourceBar::DiamondsShown(true, scene)) << "no mount";
    // With the first argument false both names are the deactivating ones; the second picks
    // diamonds or lives.
    EXPECT_EQ(ResourceBar::AnimationName(false, true), "deactivate_diamonds");
    EXPECT_EQ(ResourceBar::AnimationName(false, false), "deactivate_live");
}

// Releasing a part also drops every registered animation whose key names it, and only those.
TEST_F(ResourceBarPartsTest, ReleasingAPartDropsTheRegisteredAnimationsNamedAfterIt)
{
    // The part's word stands at the end of a longer key, so it has to be found anywhere in the
    // name. The last key names neither part and must survive each release.
    const std::vector<std::string> keys = {"scene_resources_activate_diamonds",
                                           "scene_resources_active_live",
                                           "character_fire_levelgoal1"};
    struct Case
    {
        bool diamonds;
        bool lives;
        // Written in sorted order, unlike the keys above, because the lists are compared in the
        // order in which the registry yields its entries.
        std::vector<std::string> left;
    };
    const Case cases[] = {
        {true, false, {"character_fire_levelgoal1", "scene_resources_active_live"}},
        {false, true, {"character_fire_levelgoal1", "scene_resources_activate_diamonds"}},
        {true, true, {"character_fire_levelgoal1"}},
        {false,
         false,
         {"character_fire_levelgoal1", "scene_resources_activate_diamonds",
          "scene_resources_active_live"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.diamonds << c.lives);
        for (const std::string& key : keys)
        {
            // Just the keys matter here, so the entries hold null and no animation has to be
            // loaded. Each row fills the registry anew because the row before cleared it.
            GameAnimations::Registry[key] = nullptr;
        }
        ResourceBar::ReleaseMounts(c.diamonds, c.lives);
        std::vector<std::string> left;
        for (const auto& entry : GameAnimations::Registry)
        {
            left.push_back(entry.first);
        }
        EXPECT_EQ(left, c.left);
        GameAnimations::Clear();
    }
}

} // namespace
