// The layout skeletons take their slots from the layout files alone: on data built from a copy of
// the content with a few controls moved, each moved control's slot stands where the moved rect
// puts it, in the scenes that read it, on four screen shapes; and a control a slot list names that
// its layouts lack stops the generator with the control's and the file's names.

#include "BuiltDataTestSupport.h"
#include "HudSkeletons.h"
#include "LayoutFiles.h"
#include "MapTextures.h"
#include "SkeletonGenerator.h"

#include "Engine/Animation/AnimationCache.h"
#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Render/Graphics.h"
#include "game/dialogs/DialogNames.h"
#include "game/play/GameScene.h"
#include "game/play/GameSceneHud.h"
#include "game/scenes/GameAnimations.h"
#include "game/values/CellSize.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace Content
{
namespace
{

namespace fs = std::filesystem;
using Engine::AnimationCache;
using Engine::Graphics;
using Testing::kScreens;
using Testing::Screen;
using Testing::Where;

// A control moved in the copy's layout file, and the skeleton of the scene that reads it (null
// for the game scene's HUD).
struct Move
{
    const char* skeleton;
    const char* file;
    const char* control;
    float dx;
    float dy;
};

// A dialog's own control, a control of common2.desc, a level end star on a bone of its own, the
// scroll bar two dialogs share, and a HUD control of each orientation's layout.
constexpr Move kMoves[] = {
    {"scene_pause", "pause.desc", "rect_button_resume", 30, -20},
    {"scene_settings", "common2.desc", "cmn_button_close", -24, 16},
    {"scene_levelend", "sb_le.desc", "sble_star1", 12, 18},
    {"scene_messages", "scroll.desc", "rect_scroll", 0, 40},
    {nullptr, "gamescene_v.desc", "pause", 40, 10},
    {nullptr, "gamescene_h.desc", "rect_ingame3", -10, 40},
};

class LayoutSlotsTest : public Testing::SceneDataTest
{
protected:
    // The build's data with what the moved layouts make again: the layout files themselves and
    // the skeletons, which box their slots by them.
    static void SetUpTestSuite()
    {
        Content() = std::make_unique<Engine::Testing::TempFolder>("qs-moved-content");
        ASSERT_TRUE(Content()->Made());
        const fs::path content = Content()->Path() / "content";
        const fs::path data = Content()->Path() / "data";
        Testing::CopyContent(content);
        Testing::CopyData(data);
        std::string error;
        for (const Move& move : kMoves)
        {
            Testing::MoveControl(content / "layouts" / move.file, move.control, move.dx, move.dy);
            ASSERT_TRUE(
                ContentBuilder::BuildFile(content, fs::path("layouts") / move.file, data, error))
                << error;
        }
        LayoutFiles layouts(content);
        ASSERT_TRUE(SkeletonGenerator::Generate(layouts, data, error)) << error;
        Testing::BuiltData::Use(data);
    }
    static void TearDownTestSuite()
    {
        Testing::BuiltData::Reset();
        Content().reset();
    }
    static std::unique_ptr<Engine::Testing::TempFolder>& Content()
    {
        static std::unique_ptr<Engine::Testing::TempFolder> folder;
        return folder;
    }

    // The scene laid out on the screen, its layout skeleton settled in "active".
    static void Settle(BaseScene& scene, const Screen& screen, const char* animationList)
    {
        scene.ReleaseLayoutAnimation();
        AnimationCache::DeleteAll();
        AnimationCache::DeleteAtlases();
        Graphics::ScreenWidth = screen.width;
        Graphics::ScreenHeight = screen.height;
        ComputeCellSize();
        GameAnimations::LoadAni(animationList);
        scene.Controls.clear();
        scene.Layout(true);
        scene.PlayLayoutAnimation({"active", 0.0f, false});
        ASSERT_NE(scene.LayoutAnimation, nullptr);
        // The scene's own handler would move it on to its next state.
        scene.LayoutAnimation->completionCallback = nullptr;
        scene.LayoutAnimation->Advance(0.15f);
    }

    // The layout files the scene reads on this screen, as it names them.
    static LayoutList FilesOf(const BaseScene& scene)
    {
        LayoutList files;
        for (size_t i = 0; i < scene.DescNames.size(); ++i)
        {
            files.push_back(scene.GetDescFileName(i));
        }
        return files;
    }
};

void ExpectNear(const Engine::Rect& slot, const Engine::Rect& want, const std::string& what)
{
    EXPECT_NEAR(slot.x0, want.x0, 1.5f) << what;
    EXPECT_NEAR(slot.y0, want.y0, 1.5f) << what;
    EXPECT_NEAR(slot.x1, want.x1, 1.5f) << what;
    EXPECT_NEAR(slot.y1, want.y1, 1.5f) << what;
}

TEST_F(LayoutSlotsTest, AMovedControlMovesItsSlotInEveryScreenShape)
{
    // The shipped layouts, unmoved: the scene's own reading of them.
    LayoutFiles shipped(QS_CONTENT_DIR);
    const Engine::Point anchor{37.0f, 911.0f};
    for (const Move& move : kMoves)
    {
        const DialogNameList* dialog = nullptr;
        for (const DialogNameList& row : DialogNames::Dialogs)
        {
            dialog = move.skeleton != nullptr && std::strcmp(row.skeleton, move.skeleton) == 0
                         ? &row
                         : dialog;
        }
        ASSERT_TRUE(move.skeleton == nullptr || dialog != nullptr) << move.skeleton;
        BaseScene& scene = dialog != nullptr ? dialog->scene() : TheGameScene();
        for (const Screen& screen : kScreens)
        {
            const std::string what = Where(screen) + move.file + " " + move.control;
            Settle(scene, screen, dialog != nullptr ? dialog->animationList : "game_scenes.ani");
            const LayoutList files = FilesOf(scene);
            // A control of a layout the scene does not read on this screen stays where it was.
            const bool read = std::find(files.begin(), files.end(), move.file) != files.end();
            const float dx = read ? move.dx : 0.0f;
            const float dy = read ? move.dy : 0.0f;
            const LayoutRect was = shipped.Control(files, move.control);
            if (dialog == nullptr)
            {
                // The HUD's slots stand where the control's scaled rect lies from its mount's
                // anchor on the reference screen.
                GameScene& game = TheGameScene();
                game.LayoutOffset = anchor;
                const auto top = HudControls(true);
                const bool onTop =
                    std::find(top.begin(), top.end(), std::string(move.control)) != top.end();
                const Engine::Point reference = HudReferenceScreen(screen.height > screen.width);
                const Engine::Point from =
                    onTop ? GameSceneHud::TopAnchor(reference.x, reference.y)
                          : GameSceneHud::BottomAnchor(reference.x, reference.y);
                const float k = BaseScene::GuiScale();
                ExpectNear(
                    game.HudRect(move.control),
                    {(was.x0 + dx - from.x) * k + anchor.x, (was.y0 + dy - from.y) * k + anchor.y,
                     (was.x1 + dx - from.x) * k + anchor.x, (was.y1 + dy - from.y) * k + anchor.y},
                    what);
                continue;
            }
            // A dialog's slots stand where the control lies in the frame, the frame fitted to
            // the screen.
            const LayoutRect frame = shipped.Control(files, DialogNames::SceneBorder);
            const Engine::Rect frameSlot = scene.GetControlRect(DialogNames::SceneBorder);
            const float kx = (frameSlot.x1 - frameSlot.x0) / frame.Width();
            const float ky = (frameSlot.y1 - frameSlot.y0) / frame.Height();
            ExpectNear(scene.GetControlRect(move.control),
                       {frameSlot.x0 + (was.x0 + dx - frame.x0) * kx,
                        frameSlot.y0 + (was.y0 + dy - frame.y0) * ky,
                        frameSlot.x0 + (was.x1 + dx - frame.x0) * kx,
                        frameSlot.y0 + (was.y1 + dy - frame.y0) * ky},
                       what);
        }
        scene.ReleaseLayoutAnimation();
        scene.Controls.clear();
    }
    std::string error;
    EXPECT_TRUE(shipped.Found(error)) << error;
}

// A control a slot list names, taken out of its layout: the generator writes nothing and names
// the control and the layout.
TEST(LayoutSlotsMissing, AControlMissingFromItsLayoutStopsTheGeneratorNamingBoth)
{
    const struct
    {
        const char* file;
        const char* control;
        bool skeletons;
    } cases[] = {
        {"pause.desc", "rect_button_resume", true},
        {"common2.desc", "cmn_mount_ribbon", true},
        {"resources.desc", "rect_res_bounds", true},
        {"gamescene_h.desc", "tp_plus", true},
        {"map_stage2.desc", "rect_mill_decal_level005", true},
        {"map_stage1.desc", "rect_level003", false},
        {"map_stage2.desc", "stage2back_high", false},
    };
    Engine::Testing::TempFolder folder("qs-missing-control");
    ASSERT_TRUE(folder.Made());
    for (const auto& c : cases)
    {
        const fs::path content = folder.Path() / "content";
        const fs::path data = folder.Path() / "data";
        fs::remove_all(data);
        Testing::CopyContent(content);
        Testing::RemoveControl(content / "layouts" / c.file, c.control);
        LayoutFiles layouts(content);
        std::string error;
        const bool made = c.skeletons ? SkeletonGenerator::Generate(layouts, data, error)
                                      : MapTextures::Generate(layouts, data, error);
        EXPECT_FALSE(made) << c.control;
        EXPECT_NE(error.find(c.control), std::string::npos) << error;
        EXPECT_NE(error.find(std::string("layouts/") + c.file), std::string::npos) << error;
        EXPECT_FALSE(fs::exists(data)) << c.control << ": written all the same";
    }
}

} // namespace
} // namespace Content
