// The shop, the lives refill, the booster information and the special offer drawn through the
// real OpenGL renderer (Mesa under Xvfb) with the content the builder makes, over a plain backdrop
// scene, in landscape and portrait, and driven by mouse messages through the window procedure:
// the shop lists the products a test files, the refill fills the lives for diamonds, a booster is
// bought, and the buy buttons that need the network show the recording message box, installed
// for the whole suite so that nothing waits for a person. The frames are kept as pictures.

#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Platform/Clock.h"
#include "Engine/Platform/MessageBox.h"
#include "Engine/Platform/Messages.h"
#include "Engine/Platform/Window.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/TextureManager.h"
#include "Engine/Services/Store.h"
#include "Engine/Strings/StringTable.h"
#include "game/dialogs/AddMoneyScene.h"
#include "game/dialogs/BoosterInfoScene.h"
#include "game/dialogs/RefillLivesScene.h"
#include "game/dialogs/SpecialOfferScene.h"
#include "game/profile/BoosterHost.h"
#include "game/profile/BoosterSlot.h"
#include "game/profile/Offer.h"
#include "game/profile/Settings.h"
#include "game/profile/SpecialOffers.h"
#include "game/scenes/BaseScene.h"
#include "game/scenes/ButtonWithNonUniformText.h"
#include "game/scenes/GUIButtonManager.h"
#include "game/scenes/SceneManager.h"
#include "game/scenes/SceneRects.h"
#include "game/shell/MainLoop.h"
#include "game/values/GameplaySettings.h"

#include "e2e/gl/GLTestWindow.h"
#include "e2e/gl/GameSceneFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <string>
#include <vector>

namespace
{

using Engine::Graphics;

// The scene the dialogs open over: the first background picture over the whole screen.
class BackdropScene : public BaseScene
{
public:
    BackdropScene() : BaseScene(SceneId::Map) {}
    ~BackdropScene() = default;
    void Enter() override {}
    void Leave(bool) override {}
    void Show() override {}
    void Draw(const float*) override
    {
        Graphics::BindTexture(Engine::TextureManager::GetTexture("back0.jpg"));
        Graphics::DrawRect({Graphics::ScreenWidth * 0.5f, Graphics::ScreenHeight * 0.5f},
                           {Graphics::ScreenWidth, Graphics::ScreenHeight},
                           {0.0f, 0.0f, 1.0f, 1.0f}, Engine::ColorWhite);
    }
};

class StoreDialogsGLTest : public GLTesting::GameSceneFixture
{
protected:
    static void SetUpTestSuite()
    {
        GameSceneFixture::SetUpTestSuite();
        Engine::StringTable::Load("boosters.txt");
        Engine::SetMessageBoxHook([](const std::u16string& caption, const std::u16string&)
                                  { Boxes().push_back(caption); });
    }

    static void TearDownTestSuite()
    {
        Engine::SetMessageBoxHook({});
        Engine::Store::Products.clear();
        SpecialOffers::Clear();
        GameSceneFixture::TearDownTestSuite();
    }

    void SetUp() override
    {
        ASSERT_TRUE(Initialised());
        Boxes().clear();
    }

    static std::vector<BaseScene*> Dialogs()
    {
        return {&TheAddMoneyScene(), &TheRefillLivesScene(), &TheBoosterInfoScene(),
                &TheSpecialOfferScene()};
    }

    void TearDown() override
    {
        for (BaseScene* scene : Dialogs())
        {
            if (SceneManager::CurrentScene == scene)
            {
                scene->Leave(true);
            }
        }
        SceneManager::CurrentScene = SceneManager::PendingScene = nullptr;
        GUIButtonManager::DestroyAll();
    }

    using GameSceneFixture::Click;
    static void Click(const Button* button) { Click(SceneRects::Centre(button->GetNormalRect())); }

    // The backdrop current with the dialog opened over it, its activation played out.
    template <typename Scene> Scene& Open(Scene& dialog)
    {
        SceneManager::CurrentScene = SceneManager::PendingScene = nullptr;
        SceneManager::SwitchTo(&Backdrop());
        EXPECT_TRUE(SceneManager::OpenDialog(&dialog, &Backdrop()));
        Frames(30);
        EXPECT_EQ(SceneManager::CurrentScene, &dialog);
        return dialog;
    }
    static void ExpectBackOnTheBackdrop()
    {
        Frames(30);
        EXPECT_EQ(SceneManager::CurrentScene, &Backdrop());
    }

    // The window, or a portrait part of it as tall, so that the mouse positions stay the
    // screen's.
    static void UseScreen(bool portrait)
    {
        Graphics::UpdateScreenSize();
        if (portrait)
        {
            Graphics::ScreenWidth = std::floor(Graphics::ScreenHeight * 0.6f);
        }
        for (BaseScene* scene : Dialogs())
        {
            scene->Controls.clear();
        }
    }

    // The dialog's frame fits the screen and its panel is drawn.
    static void ExpectLaidOut(BaseScene& dialog)
    {
        ASSERT_NE(dialog.LayoutAnimation, nullptr) << "laid out by its skeleton";
        const Engine::Rect frame = dialog.GetControlRect("rect_scene_border");
        EXPECT_GE(frame.x0, -1.0f);
        EXPECT_LE(frame.x1, Graphics::ScreenWidth + 1.0f);
        EXPECT_LE(frame.y1, Graphics::ScreenHeight + 1.0f);
        EXPECT_GT(RegionSum(dialog.GetControlRect("rect_header")), 0);
    }

    static BackdropScene& Backdrop()
    {
        static BackdropScene scene;
        return scene;
    }
    static std::vector<std::u16string>& Boxes()
    {
        static std::vector<std::u16string> boxes;
        return boxes;
    }
};

TEST_F(StoreDialogsGLTest, TheShopAndTheRefillInLandscapeAndPortrait)
{
    for (const bool portrait : {false, true})
    {
        SCOPED_TRACE(portrait);
        UseScreen(portrait);
        const std::string shape = portrait ? "portrait" : "landscape";

        // No store here: the request to try again.
        Engine::Store::Products.clear();
        AddMoneyScene& shop = Open(TheAddMoneyScene());
        ExpectLaidOut(shop);
        ASSERT_NE(shop.RefreshButton, nullptr);
        EXPECT_TRUE(shop.RefreshButton->Visible);
        std::cout << "shop " << shape << ": " << SaveFrame("qs-shop-request-" + shape + ".png")
                  << "\n";
        // The store answers while the shop is open.
        for (const char* id : {"quillstream.pack1", "quillstream.pack2", "quillstream.pack3"})
        {
            Engine::Store::AddProduct(id, std::string("Diamonds ") + id[16], "$4.99");
        }
        Frames(5);
        ASSERT_EQ(shop.Rows.size(), 3u);
        EXPECT_FALSE(shop.RefreshButton->Visible);
        std::cout << "shop rows " << shape << ": " << SaveFrame("qs-shop-rows-" + shape + ".png")
                  << "\n";
        Click(shop.Rows[1].BuyButton);
        EXPECT_EQ(Boxes().size(), 1u) << "the no-network box";
        MainLoop::WindowProc(*Engine::TheWindow, Engine::Msg::KeyDown, Engine::VKey::Escape, 0);
        ExpectBackOnTheBackdrop();
        Boxes().clear();
        Engine::Store::Products.clear();

        Settings::Money[Settings::LivesPurse] = 2;
        Settings::Money[Settings::DiamondsPurse] = GameplaySettings::LivesFullRefillPrice;
        Settings::Money[Settings::SecondDiamondsPurse] = 0;
        RefillLivesScene& refill = Open(TheRefillLivesScene());
        ExpectLaidOut(refill);
        EXPECT_GT(RegionSum(refill.GetControlRect("money_lives")), 0);
        std::cout << "refill " << shape << ": " << SaveFrame("qs-refill-" + shape + ".png") << "\n";
        Click(refill.RefillButton);
        EXPECT_EQ(Settings::Money[Settings::LivesPurse], GameplaySettings::LivesMaxValue);
        EXPECT_EQ(Settings::Money[Settings::DiamondsPurse], 0);
        ExpectBackOnTheBackdrop();
    }
    EXPECT_TRUE(Boxes().empty());
    UseScreen(false);
}

TEST_F(StoreDialogsGLTest, TheBoosterInformationAndTheSpecialOfferInLandscapeAndPortrait)
{
    SpecialOffers::Clear();
    Offer offer;
    offer.Name = "offersp";
    offer.OfferTime = 12 * 3600;
    offer.Discount = 60;
    offer.Diamonds = 300;
    SpecialOffers::Instance().push_back(offer);
    for (const bool portrait : {false, true})
    {
        SCOPED_TRACE(portrait);
        UseScreen(portrait);
        const std::string shape = portrait ? "portrait" : "landscape";

        // Bought early, so that it is on sale.
        BoosterHost::Find(4)->BoughtUnlock = true;
        BoosterHost::Find(4)->Count = 0;
        Settings::Money[Settings::DiamondsPurse] = 500;
        TheBoosterInfoScene().BoosterType = 4;
        BoosterInfoScene& info = Open(TheBoosterInfoScene());
        ExpectLaidOut(info);
        ASSERT_FALSE(info.Options.empty());
        std::cout << "booster " << shape << ": " << SaveFrame("qs-boosterinfo-" + shape + ".png")
                  << "\n";
        ASSERT_NE(info.Options[0].BuyButton, nullptr);
        Click(info.Options[0].BuyButton);
        EXPECT_EQ(BoosterHost::Find(4)->Count, info.Options[0].Number);
        ExpectBackOnTheBackdrop();
        BoosterHost::Find(4)->BoughtUnlock = false;

        SpecialOffers::CurrentOffer = 0;
        SpecialOffers::CurrentOfferStartTime = Engine::NowSeconds() - 3600;
        SpecialOfferScene& special = Open(TheSpecialOfferScene());
        ExpectLaidOut(special);
        EXPECT_GT(RegionSum(special.GetControlRect("image_offersp")), 0);
        std::cout << "offer " << shape << ": " << SaveFrame("qs-specialoffer-" + shape + ".png")
                  << "\n";
        Click(special.BuyButton);
        EXPECT_EQ(Boxes().size(), 1u) << "the no-network box";
        Boxes().clear();
        // The offer runs out: the dialog goes back by itself.
        SpecialOffers::CurrentOffer = SpecialOffers::None;
        ExpectBackOnTheBackdrop();
    }
    SpecialOffers::Clear();
    UseScreen(false);
}

} // namespace
