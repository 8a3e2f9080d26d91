// The resource bar's add buttons in the real program under Xvfb, with a seeded player past alchemy
// level 4 (where the shipped unlocks show the bar), three lives and some diamonds: add-life opens
// the lives refill, whose refill fills the lives for diamonds and rewrites "settings.txt";
// add-diamonds opens the shop, which shows its request to try again (no store here) and goes back
// on Escape. Nothing on this path asks for the network. Positions are worked out from the shipped
// layout files, the way these dialogs lay themselves out below the diamonds bar.

#include "e2e/support/DialogScreen.h"
#include "e2e/support/FileReads.h"
#include "e2e/support/GameProcess.h"
#include "e2e/support/InputDriver.h"
#include "e2e/support/MapScreen.h"
#include "e2e/support/Screen.h"

#include "Engine/Files/Scrambler.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

namespace
{
using namespace std::chrono_literals;
namespace fs = std::filesystem;
using e2e::Capture;
using e2e::IsCream;
using e2e::IsGreen;
using e2e::IsRibbonRed;
using e2e::ScreenPoint;

class StoreDialogsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        folders = std::make_unique<e2e::RunFolders>("store-dialogs");
        fs::copy(fs::path(QS_BUILD_DIR) / "data", folders->data, fs::copy_options::recursive);
        fs::create_directories(folders->UserFolder());
        std::string bytes = e2e::SeededSettings("4, 3, 2, 2, 1, 0", "2", "120, 0, 3, 0, 0, 0, 0");
        Engine::ScrambleBytes(bytes);
        std::ofstream(User("settings.txt"), std::ios::binary) << bytes;
        reads = std::make_unique<e2e::FileReads>(
            std::vector<fs::path>{folders->data, folders->data / "layouts",
                                  folders->data / "animations", folders->data / "levels"});
        game = std::make_unique<e2e::GameProcess>(*folders);
        ASSERT_TRUE(e2e::WaitFor([&] { return reads->Contains("map_scenes.ani"); }, 60s))
            << game->Output();
        ASSERT_TRUE(e2e::WaitFor([] { return e2e::ShowsMeadow(Capture()); }, 20s));
        input = std::make_unique<e2e::InputDriver>();
        ASSERT_TRUE(input->Ready());
        width = input->Width();
        height = input->Height();
    }

    void TearDown() override
    {
        if (game != nullptr)
        {
            EXPECT_EQ(game->Stop(SIGTERM, 10s), 0) << game->Output();
        }
    }

    fs::path User(const std::string& name) const { return folders->UserFolder() / name; }

    // A control of "resources.desc" hanging from the top-left (lives) or top-right (diamonds)
    // corner of the screen.
    ScreenPoint BarPoint(const std::string& control, bool right) const
    {
        const e2e::Box& box = e2e::LayoutRects("resources.desc").at(control);
        const float gui = static_cast<float>(std::min(width, height)) / 1536.0f;
        return {static_cast<int>(std::lround((right ? width : 0) + box.CentreX() * gui)),
                static_cast<int>(std::lround(box.CentreY() * gui))};
    }
    ScreenPoint Point(const std::string& layout, const std::string& control, float nudgeX = 0.0f,
                      float nudgeY = 0.0f) const
    {
        return e2e::BelowBarDialogPoint(layout, control, width, height, nudgeX, nudgeY);
    }
    // How many of a 5 x 5 grid of points over the control pass the test.
    int Matching(const e2e::Screenshot& picture, const std::string& layout,
                 const std::string& control, bool (*looks)(const e2e::Screenshot::Pixel&)) const
    {
        int count = 0;
        for (int gy = -2; gy <= 2; ++gy)
        {
            for (int gx = -2; gx <= 2; ++gx)
            {
                const ScreenPoint at = Point(layout, control, gx * 0.2f, gy * 0.2f);
                count += looks(picture.At(at.x, at.y));
            }
        }
        return count;
    }
    // The dialog's red banner and its green button together, settled; the last picture is kept.
    bool WaitForDialog(const std::string& layout, const std::string& button, bool shown)
    {
        return e2e::WaitFor(
            [&]
            {
                const e2e::Screenshot first = Capture();
                shot = Capture();
                const bool seen = Matching(shot, layout, "cmn_mount_ribbon", IsRibbonRed) >= 8 &&
                                  Matching(shot, layout, button, IsGreen) >= 8;
                return seen == shown && (!shown || e2e::ChangedPoints(first, shot) < 20);
            },
            20s);
    }
    void Click(const ScreenPoint& at) { input->Click(at.x, at.y); }
    // A click on a bar button, sent again while no dialog has begun to open. Each time the map
    // enters, the bar's add buttons stand at rest for a frame before the bar pops in from a fifth
    // of its size with an overshoot; a click aimed at the resting place while the part pops in
    // finds no button there (seen on a loaded machine) and leaves the map as it was.
    bool ClickOpens(const ScreenPoint& at, const std::string& layout, const std::string& button)
    {
        for (int attempt = 0; attempt < 3; ++attempt)
        {
            Click(at);
            const bool opening = e2e::WaitFor(
                [&] { return Matching(Capture(), layout, "cmn_mount_ribbon", IsRibbonRed) >= 8; },
                8s);
            if (opening)
            {
                break;
            }
            std::cerr << "no " << layout << " after click " << attempt + 1 << ", clicking again\n";
        }
        return WaitForDialog(layout, button, true);
    }
    std::string SavedMoney() const
    {
        const std::string text = e2e::Descrambled(User("settings.txt"));
        const size_t at = text.find("Money={ ");
        return at == std::string::npos ? "" : text.substr(at + 8, text.find(" }", at) - at - 8);
    }

    std::unique_ptr<e2e::RunFolders> folders;
    std::unique_ptr<e2e::FileReads> reads;
    std::unique_ptr<e2e::GameProcess> game;
    std::unique_ptr<e2e::InputDriver> input;
    e2e::Screenshot shot;
    int width = 0;
    int height = 0;
};

TEST_F(StoreDialogsTest, TheAddButtonsOpenTheRefillAndTheShop)
{
    // The bar's parts pop in with their welcome animation and then rest.
    const ScreenPoint addLife = BarPoint("button_res_add_life", false);
    const ScreenPoint addDiamonds = BarPoint("button_res_add_diamonds", true);
    ASSERT_TRUE(e2e::WaitFor(
        [&]
        {
            const e2e::Screenshot picture = Capture();
            const auto life = picture.At(addLife.x, addLife.y + 10);
            const auto diamonds = picture.At(addDiamonds.x, addDiamonds.y + 10);
            return life.g > life.r + 30 && diamonds.g > diamonds.r + 30;
        },
        20s))
        << "both green add buttons on the bar";

    const bool refill = ClickOpens(addLife, "refilllives.desc", "rect_button_refill");
    if (!refill)
    {
        shot.WritePng(fs::path(QS_BUILD_DIR) / "e2e-refilllives-missing.png");
    }
    ASSERT_TRUE(refill) << "add-life opens the lives refill; the screen is in "
                        << "e2e-refilllives-missing.png" << game->Output();
    EXPECT_GE(Matching(shot, "refilllives.desc", "rect_button_refill", IsGreen), 8);
    shot.WritePng(fs::path(QS_BUILD_DIR) / "e2e-refilllives.png");

    // 120 diamonds cover the refill's 35: five lives, 85 diamonds left, saved.
    Click(Point("refilllives.desc", "rect_button_refill"));
    EXPECT_TRUE(e2e::WaitFor([&] { return SavedMoney().rfind("85, 0, 5,", 0) == 0; }, 10s))
        << SavedMoney();
    ASSERT_TRUE(WaitForDialog("refilllives.desc", "rect_button_refill", false))
        << "the refill goes back to the map";

    ASSERT_TRUE(ClickOpens(addDiamonds, "shop.desc", "rect_button_refresh"))
        << "add-diamonds opens the shop with its refresh button";
    EXPECT_GE(Matching(shot, "shop.desc", "cmn_mount", IsCream), 5) << "the shop's panel";
    shot.WritePng(fs::path(QS_BUILD_DIR) / "e2e-shop.png");

    input->Key(XK_Escape);
    EXPECT_TRUE(WaitForDialog("shop.desc", "rect_button_refresh", false)) << "Escape goes back";
    EXPECT_TRUE(e2e::WaitFor([] { return e2e::ShowsMeadow(Capture()); }, 10s));
    EXPECT_TRUE(game->Running());
}

} // namespace
