/*
 * Presses the two add buttons in different scenes and checks which dialog HandleResourceButtons
 * leaves in PendingScene, and over which parent. The map, shop and refill dialog are the program's
 * shared scene objects, so the fixture lends them its own bare buttons and takes them back after
 * the test. One table holds the cases, and its loop resets parent, scene manager and lives count
 * before the next press.
 */
#include "SceneTestSupport.h"
#include "game/dialogs/AddMoneyScene.h"
#include "game/dialogs/RefillLivesScene.h"
#include "game/map/MapScene.h"
#include "game/profile/Settings.h"
#include "game/scenes/Button.h"
#include "game/values/GameplaySettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

class ResourceButtonsTest : public SceneTest
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        savedLives = Settings::Money[Settings::LivesPurse];
        for (BaseScene* scene : {&map(), &shop(), &lives()})
        {
            scene->Parent = nullptr;
            scene->AddDiamondsButton = diamonds.get();
            scene->AddLifeButton = life.get();
        }
    }
    void TearDown() override
    {
        for (BaseScene* scene : {&map(), &shop(), &lives()})
        {
            scene->Parent = nullptr;
            // The buttons die with the fixture while the scenes live on, so a pointer left here
            // would dangle in later tests.
            scene->AddDiamondsButton = nullptr;
            scene->AddLifeButton = nullptr;
        }
        Settings::Money[Settings::LivesPurse] = savedLives;
        SceneTest::TearDown();
    }

    static BaseScene& map() { return TheMapScene(); }
    static BaseScene& shop() { return TheAddMoneyScene(); }
    static BaseScene& lives() { return TheRefillLivesScene(); }

    std::unique_ptr<Button> diamonds =
        std::make_unique<Button>(1, nullptr, Engine::Point{}, Engine::Point{}, nullptr,
                                 Engine::Point{}, Engine::Point{}, nullptr);
    std::unique_ptr<Button> life =
        std::make_unique<Button>(2, nullptr, Engine::Point{}, Engine::Point{}, nullptr,
                                 Engine::Point{}, Engine::Point{}, nullptr);
    int32_t savedLives = 0;
};

// The shop and the refill dialog are reached through the scenes they registered when built; a
// dialog opened from the other dialog takes that dialog's place over its parent.
TEST_F(ResourceButtonsTest, ButtonsOpenTheShopAndTheRefillDialogOverTheirOpener)
{
    struct Case
    {
        const char* what;
        BaseScene* (*opener)();
        bool lifeButton;
        int32_t livesBelowMax;
        // Returns the dialog the press must leave pending, or null when the press must be refused.
        BaseScene* (*opened)();
    };
    const auto none = []() -> BaseScene* { return nullptr; };
    const Case cases[] = {
        {"diamonds on the map", [] { return &map(); }, false, 1, [] { return &shop(); }},
        {"life on the map", [] { return &map(); }, true, 1, [] { return &lives(); }},
        {"life with full lives", [] { return &map(); }, true, 0, none},
        {"diamonds in the refill dialog", [] { return &lives(); }, false, 1,
         [] { return &shop(); }},
        {"life in the shop", [] { return &shop(); }, true, 1, [] { return &lives(); }},
        {"diamonds in the shop itself", [] { return &shop(); }, false, 1, none},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        BaseScene& opener = *c.opener();
        // A dialog needs the map as its parent to hand on; the map itself stays without one, or it
        // would be its own parent.
        if (&opener != &map())
        {
            opener.Parent = &map();
        }
        SceneManager::CurrentScene = &opener;
        SceneManager::PendingScene = nullptr;
        // With livesBelowMax 1 one life is missing and the refill dialog may open; with 0 the
        // purse is full and the life button must do nothing.
        Settings::Money[Settings::LivesPurse] = GameplaySettings::LivesMaxValue - c.livesBelowMax;

        BaseScene* opened = c.opened();
        EXPECT_EQ(opener.HandleResourceButtons(c.lifeButton ? life.get() : diamonds.get()),
                  opened != nullptr);
        EXPECT_EQ(SceneManager::PendingScene, opened);
        if (opened != nullptr)
        {
            // Holds for a dialog opened from a dialog too: life pressed in the shop gives the
            // refill dialog the map as parent, not the shop.
            EXPECT_EQ(opened->Parent, &map());
            opened->Parent = nullptr;
        }
        opener.Parent = nullptr;
    }
    // Both of the map's buttons are set here, so null equals neither of them.
    EXPECT_FALSE(map().HandleResourceButtons(nullptr));
}

} // namespace
