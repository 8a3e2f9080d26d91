// The shipped levels' decorations lie beside the board, never on a cell a chip can stand on: the
// board draws them under its cells and chips, so one reaching into the board would lie under
// the chips of those cells and look pasted over them. Nor do they reach under the HUD: the HUD
// is drawn over the board, so a leaf half under a mount or the diamonds counter looks stuck to
// its edge.

#include "BuiltDataTestSupport.h"
#include "ContentBuilder.h"
#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Desc/DescBlocks.h"
#include "Engine/Desc/DescNode.h"
#include "game/board/Decal.h"
#include "game/board/LevelDesc.h"
#include "game/board/QSField.h"
#include "game/play/GameScene.h"
#include "game/play/GameSceneHud.h"
#include "game/scenes/GameAnimations.h"
#include "game/scenes/ResourceBar.h"
#include "game/values/CellSize.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace Content
{
namespace
{

namespace fs = std::filesystem;

bool Overlap(const Engine::Rect& a, const Engine::Rect& b)
{
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// A shipped level with decorations: its level file and its decorations' blocks.
struct DecoratedLevel
{
    fs::path level;
    std::string text;
    std::vector<Decal> decals;
};

std::vector<DecoratedLevel> DecoratedLevels()
{
    std::vector<DecoratedLevel> levels;
    for (const auto& entry : fs::directory_iterator(fs::path(QS_CONTENT_DIR) / "levels"))
    {
        if (entry.path().extension() != ".lvl_d")
        {
            continue;
        }
        DecoratedLevel level;
        level.level = fs::path(entry.path()).replace_extension(".lvl");
        std::string decals;
        EXPECT_TRUE(ReadFileBytes(level.level, level.text)) << level.level;
        EXPECT_TRUE(ReadFileBytes(entry.path(), decals)) << entry.path();
        ForEachBlock(Engine::DescNode(decals), "<Decal>",
                     [&](const Engine::DescNode& block)
                     {
                         Decal decal;
                         decal.Read(block);
                         level.decals.push_back(decal);
                     });
        levels.push_back(level);
    }
    return levels;
}

TEST(LevelDecorationsTest, EveryDecorationLiesOffTheBoardsPlayableCells)
{
    const float savedCellSize = CellSize;
    CellSize = 100.0f;
    const Engine::Point centre{0.0f, 0.0f};
    int decorations = 0;
    for (const DecoratedLevel& level : DecoratedLevels())
    {
        for (const bool expert : {false, true})
        {
            TheLevelDesc = LevelDesc();
            TheLevelDesc.LoadText(level.level.filename().string(), level.text, expert);
            QSField board;
            board.LoadLevel();
            board.SetCenter(centre);
            for (Decal decal : level.decals)
            {
                decal.PlaceAround(centre);
                ++decorations;
                for (int32_t r = 0; r < QSField::kSize; ++r)
                {
                    for (int32_t c = 0; c < QSField::kSize; ++c)
                    {
                        const BoardCell& cell = board.Cells[r][c];
                        EXPECT_FALSE(!cell.IsHole() && Overlap(decal.ScreenRect, cell.rect))
                            << level.level.filename() << ": " << decal.Name << " reaches into cell "
                            << r << "," << c;
                    }
                }
            }
        }
    }
    EXPECT_GT(decorations, 0);
    TheLevelDesc = LevelDesc();
    CellSize = savedCellSize;
}

// What the HUD covers on a screen: both mounts (the top one with the score's box) and the
// diamonds counter at the end of its pop-in, as the game scene and the resource bar lay them out.
std::vector<std::pair<std::string, Engine::Rect>> HudRects(GameScene& scene)
{
    const float width = Engine::Graphics::ScreenWidth;
    const float height = Engine::Graphics::ScreenHeight;
    std::vector<std::pair<std::string, Engine::Rect>> rects;
    scene.LayoutOffset = GameSceneHud::TopAnchor(width, height);
    for (const char* name : {"mount_up", "rect_mount_score"})
    {
        rects.emplace_back(name, scene.HudRect(name));
    }
    scene.LayoutOffset = GameSceneHud::BottomAnchor(width, height);
    rects.emplace_back("mount_down", scene.HudRect("mount_down"));
    Engine::SpineAnimation* bar =
        BaseScene::PlaySkeleton(0.0f, ResourceBar::kSkeleton, "activate_diamonds", false);
    EXPECT_NE(bar, nullptr);
    if (bar != nullptr)
    {
        const Engine::Point offset = scene.GetDiamondsBarOffset();
        bar->position = offset;
        const float k = height > width ? 1.0f : height / width;
        bar->SetScale(k, k);
        bar->Advance(0.3f);
        for (const char* name :
             {"rect_res_mount_diamond", "rect_res_diamond_icon", "button_res_add_diamonds"})
        {
            Engine::Rect slot;
            bar->GetSlotRect(slot, name, offset);
            rects.emplace_back(name, slot);
        }
        bar->Stop();
    }
    return rects;
}

class LevelDecorationsHudTest : public Testing::SceneDataTest
{
protected:
    void TearDown() override
    {
        TheGameScene().Controls.clear();
        TheLevelDesc = LevelDesc();
        RestoreCellSize();
        CellSize = savedCellSize;
        CellMargin = savedCellMargin;
        SceneDataTest::TearDown();
    }

    float savedCellSize = CellSize;
    float savedCellMargin = CellMargin;
};

// On each screen shape the board is centred (or narrowed beside the mounts) as the game scene
// does it, the decorations placed around it, and none may touch what the HUD draws over them.
// A decoration may run off the screen's edge.
TEST_F(LevelDecorationsHudTest, EveryDecorationLiesClearOfTheHud)
{
    const std::vector<DecoratedLevel> levels = DecoratedLevels();
    ASSERT_FALSE(levels.empty());
    for (const Testing::Screen& screen : Testing::kScreens)
    {
        SCOPED_TRACE(Testing::Where(screen));
        Engine::Graphics::ScreenWidth = screen.width;
        Engine::Graphics::ScreenHeight = screen.height;
        GameScene& scene = TheGameScene();
        scene.Controls.clear();
        scene.Layout(true);
        GameAnimations::LoadAni("common.ani");
        for (const DecoratedLevel& level : levels)
        {
            ComputeCellSize(screen.width, screen.height);
            TheLevelDesc = LevelDesc();
            TheLevelDesc.LoadText(level.level.filename().string(), level.text, false);
            QSField board;
            board.LoadLevel();
            TheField = &board;
            scene.CenterField();
            TheField = nullptr;
            const Engine::Rect& field = board.FieldRect;
            const Engine::Point centre{(field.x0 + field.x1) / 2.0f, (field.y0 + field.y1) / 2.0f};
            const auto hud = HudRects(scene);
            for (Decal decal : level.decals)
            {
                decal.PlaceAround(centre);
                for (const auto& [name, rect] : hud)
                {
                    EXPECT_FALSE(Overlap(decal.ScreenRect, rect))
                        << level.level.filename() << ": " << decal.Name << " at " << decal.Pos.x
                        << ", " << decal.Pos.y << " reaches under " << name;
                }
            }
            RestoreCellSize();
        }
    }
}

} // namespace
} // namespace Content
