// The resource bar's add buttons: shown once their part is unlocked and wanted by the scene, the
// add-life button greyed while the lives are full, and a click opening the shop or the lives
// refill over the scene (over the dialog's own parent when one of them asks for the other).

#include "game/shell/SceneTestSupport.h"

#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureManager.h"
#include "game/dialogs/AddMoneyScene.h"
#include "game/dialogs/RefillLivesScene.h"
#include "game/profile/Settings.h"
#include "game/shell/Button.h"
#include "game/shell/GameplaySettings.h"
#include "game/shell/ResourceBar.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// A scene that wants both parts of the bar, as the map does.
class BarScene : public BaseScene
{
public:
    BarScene() : BaseScene(14) {}
    ~BarScene() = default;
};

class ResourceButtonsTest : public SceneTest
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        GameplaySettings::SetDefaults();
        savedLives_ = Settings::Money[2];
        for (const char* name :
             {"button_res_add_life", "button_res_add_life_hl", "button_res_add_life_gray"})
        {
            GUIControl control;
            control.Name = name;
            control.Texture = Engine::TextureManager::GetOrCreate(std::string(name) + ".png");
            scene.Controls.push_back(control);
        }
        scene.AddDiamondsButton = MakeButton();
        scene.AddLifeButton = MakeButton();
        SceneManager::CurrentScene = &scene;
    }
    void TearDown() override
    {
        delete scene.AddDiamondsButton;
        delete scene.AddLifeButton;
        scene.AddDiamondsButton = nullptr;
        scene.AddLifeButton = nullptr;
        TheAddMoneyScene().Parent = nullptr;
        TheRefillLivesScene().Parent = nullptr;
        Settings::Money[2] = savedLives_;
        GameplaySettings::SetDefaults();
        Engine::TextureManager::StaticInit();
        SceneTest::TearDown();
    }

    Button* MakeButton()
    {
        return new Button(0, &scene, {}, {10.0f, 10.0f}, nullptr, {}, {10.0f, 10.0f}, nullptr);
    }

    std::string Texture(const Button* button) const
    {
        return button->NormalTexture != nullptr ? button->NormalTexture->name : "";
    }

    BarScene scene;
    int32_t savedLives_ = 0;
};

TEST_F(ResourceButtonsTest, ButtonsShowOnceUnlockedAndWantedAndTheLifeButtonGreysWhenFull)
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
    const Case cases[] = {
        {"both wanted, unlocked, a life missing", true, true, 0, 3, true, true,
         "button_res_add_life.png"},
        {"lives full", true, true, 0, 5, true, true, "button_res_add_life_gray.png"},
        {"not wanted", false, false, 0, 3, false, false, "button_res_add_life.png"},
        {"still locked", true, true, 1, 3, false, false, "button_res_add_life.png"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        scene.WantsDiamondsBar = c.wantsDiamonds;
        scene.WantsLivesBar = c.wantsLives;
        GameplaySettings::DiamondsUnlockedLevel = c.unlockLevel;
        GameplaySettings::LivesUnlockedLevel = c.unlockLevel;
        GameplaySettings::LivesMaxValue = 5;
        Settings::Money[2] = c.lives;
        scene.UpdateResourceButtons();
        EXPECT_EQ(scene.AddDiamondsButton->Visible, c.diamondsShown);
        EXPECT_EQ(scene.AddLifeButton->Visible, c.lifeShown);
        EXPECT_EQ(Texture(scene.AddLifeButton), c.lifeTexture);
    }
}

TEST_F(ResourceButtonsTest, AClickOpensTheShopOrTheLivesRefillOverTheScene)
{
    GameplaySettings::LivesMaxValue = 5;
    Settings::Money[2] = 3;
    EXPECT_FALSE(scene.HandleResourceButtons(nullptr));

    EXPECT_TRUE(scene.HandleResourceButtons(scene.AddDiamondsButton));
    EXPECT_EQ(SceneManager::PendingScene, &TheAddMoneyScene());
    EXPECT_EQ(TheAddMoneyScene().Parent, &scene);
    SceneManager::PendingScene = nullptr;

    EXPECT_TRUE(scene.HandleResourceButtons(scene.AddLifeButton));
    EXPECT_EQ(SceneManager::PendingScene, &TheRefillLivesScene());
    EXPECT_EQ(TheRefillLivesScene().Parent, &scene);
    SceneManager::PendingScene = nullptr;

    // With the lives full the life button does nothing.
    Settings::Money[2] = 5;
    EXPECT_FALSE(scene.HandleResourceButtons(scene.AddLifeButton));
    EXPECT_EQ(SceneManager::PendingScene, nullptr);
}

TEST_F(ResourceButtonsTest, TheShopAskedFromTheLivesRefillOpensOverTheRefillsParent)
{
    RefillLivesScene& lives = TheRefillLivesScene();
    Button* add = MakeButton();
    Button* previous = lives.AddDiamondsButton;
    lives.AddDiamondsButton = add;
    lives.Parent = &scene;
    SceneManager::CurrentScene = &lives;
    EXPECT_TRUE(lives.HandleResourceButtons(add));
    EXPECT_EQ(SceneManager::PendingScene, &TheAddMoneyScene());
    EXPECT_EQ(TheAddMoneyScene().Parent, &scene) << "the shop replaces the refill dialog";
    SceneManager::PendingScene = nullptr;

    // Already current, the shop does not open again over itself.
    SceneManager::CurrentScene = &TheAddMoneyScene();
    EXPECT_FALSE(scene.HandleResourceButtons(scene.AddDiamondsButton));
    lives.AddDiamondsButton = previous;
    delete add;
}

// Without its flag a part shows once unlocked, while the scene wants it or activates; with the
// flag only while its mount exists and the scene does not lie under the current one.
TEST_F(ResourceButtonsTest, ThePartsShowWhenUnlockedAndWantedOrWhileTheirMountLives)
{
    scene.WantsDiamondsBar = true;
    scene.WantsLivesBar = false;
    scene.State = BaseScene::StateActive;
    GameplaySettings::DiamondsUnlockedLevel = 0;
    GameplaySettings::LivesUnlockedLevel = 0;
    EXPECT_TRUE(ResourceBar::DiamondsShown(false, scene));
    EXPECT_FALSE(ResourceBar::LivesShown(false, scene));
    scene.State = BaseScene::StateActivate;
    EXPECT_TRUE(ResourceBar::LivesShown(false, scene)) << "an activating scene shows both";
    GameplaySettings::DiamondsUnlockedLevel = 1;
    EXPECT_FALSE(ResourceBar::DiamondsShown(false, scene)) << "still locked";
    EXPECT_FALSE(ResourceBar::DiamondsShown(true, scene)) << "no mount";
    EXPECT_EQ(ResourceBar::AnimationName(false, true), "deactivate_diamonds");
    EXPECT_EQ(ResourceBar::AnimationName(false, false), "deactivate_live");
}

} // namespace
