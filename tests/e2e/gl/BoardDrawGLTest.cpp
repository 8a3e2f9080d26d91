// A fixture level drawn by the chain board through the real OpenGL renderer (Mesa under Xvfb),
// with the content the builder makes: the frame is read back at chips, an empty cell and a hole,
// and kept as a picture for a look.

#include "Engine/Animation/AnimationCache.h"
#include "Engine/Desc/DescNode.h"
#include "Engine/Files/FileSystem.h"
#include "Engine/Platform/FrameTime.h"
#include "Engine/Platform/Random.h"
#include "Engine/Platform/Window.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/SpriteSheets.h"
#include "Engine/Render/TextureManager.h"
#include "Engine/Shaders/ShaderList.h"
#include "game/board/CellVisual.h"
#include "game/board/DescObstacle.h"
#include "game/board/LevelDesc.h"
#include "game/board/QSField.h"
#include "game/scenes/GameAnimations.h"
#include "game/scenes/GameTextures.h"
#include "game/shell/MainLoop.h"
#include "game/values/CellSize.h"

#include "e2e/gl/GLTestWindow.h"
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace
{

using Engine::Graphics;
using Pixel = std::array<int, 3>;

// Holes in two corners, a tile layer of each kind, a joker, an empty cell and a plate.
const std::vector<std::string> kRows = {
    "- 1 2 3 4 5 -",  "1 2 3y 4 5 6 1", "2 3 4 5x 6 1 2", "3 4 a 6 1 2 3",
    "4 b 6 1e 2 3 4", "5 6 1 2 3 4 5",  "- 1 2 3 4 5 -",
};

class BoardDrawGLTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        Initialised() = GLTesting::OpenWindow();

        Engine::FileSystem::DataPath = QS_DATA_DIR;
        Engine::FileSystem::UserPath = std::string(QS_TEST_FIXTURES);
        Engine::FileSystem::Init();
        Engine::TextureManager::RegisterAllImages();
        std::string shaderError;
        ASSERT_TRUE(Engine::LoadShaders(
            Engine::DescNode(std::string("Shaders={ default, multiply }")), shaderError))
            << shaderError;
        Engine::SpriteSheets::Load("sprites.desc");
        Engine::SpriteSheets::ResolveTextures("");
        DescObstacle::LoadAll("obstacles.desc");
        CellSize = 90.0f;
        GameAnimations::LoadAni("game.ani");
        GameTextures::LoadFixedTextures();
    }

    static void TearDownTestSuite()
    {
        DescObstacle::Clear();
        GameTextures::Clear();
        Engine::SpriteSheets::DeleteAll();
        // The field and the named skeletons let their instances go first.
        MainLoop::EmptySkeletonCache();
        Engine::TextureManager::DeleteAll();
        GLTesting::CloseWindow();
    }

    void SetUp() override
    {
        ASSERT_TRUE(Initialised());
        Engine::GameSrand(3);
        TheLevelDesc = LevelDesc();
        TheLevelDesc.Mode = 0;
        TheLevelDesc.Subset = {"1", "2", "3", "4", "5", "6"};
        TheLevelDesc.FieldRows = kRows;
        GameTextures::ResetColorPermutation(TheLevelDesc.Mode == LevelMode::Alchemy,
                                            TheLevelDesc.Subset.size());
        GameAnimations::SetColorIndexMap(TheLevelDesc.Subset);
        GameTextures::LoadFieldTextures(TheLevelDesc.ChipSet);

        GLTesting::BeginFrame();
    }

    void TearDown() override
    {
        GameTextures::UnloadFieldTextures();
        TheLevelDesc = LevelDesc();
    }

    // The level laid out on the middle of the screen, in the input state on the frame after the
    // opening fall-in: every chip has landed in its cell.
    static void StartOnScreen(QSField& field)
    {
        field.SetCenter(Engine::Point{Graphics::ScreenWidth / 2.0f, Graphics::ScreenHeight / 2.0f});
        field.LoadLevel();
        field.StartLevel();
        for (int row = 0; row < QSField::kSize; ++row)
        {
            for (int column = 0; column < QSField::kSize; ++column)
            {
                BoardCell& cell = field.Cells[row][column];
                cell.fallIn.points.clear();
                cell.fallInRemaining = 0.0f;
            }
        }
        field.SetState(QSField::Input);
    }

    // A red chain of three from (3, 4) up-right to its head at (1, 6).
    static void DrawRedChain(QSField& field)
    {
        const BoardPoint chain[] = {{3, 4}, {2, 5}, {1, 6}};
        BoardCell* previous = nullptr;
        for (const BoardPoint p : chain)
        {
            BoardCell* cell = field.GetCell(p);
            cell->mark = 1;
            cell->prevInChain = previous;
            if (previous != nullptr)
            {
                previous->nextInChain = cell;
            }
            previous = cell;
        }
        field.ChainHead = chain[2];
        field.ChainColours[0] = true;
        field.PendingBonusCounts[1] = 1;
    }

    static Pixel PixelAt(Engine::Point p)
    {
        uint8_t rgba[4] = {0, 0, 0, 0};
        glReadPixels(static_cast<int>(p.x),
                     Engine::TheRenderer->GetHeight() - 1 - static_cast<int>(p.y), 1, 1, GL_RGBA,
                     GL_UNSIGNED_BYTE, rgba);
        return {rgba[0], rgba[1], rgba[2]};
    }

    static bool& Initialised()
    {
        static bool initialised = false;
        return initialised;
    }
};

TEST_F(BoardDrawGLTest, FixtureLevelDrawsChipsCellsAndHoles)
{
    QSField field;
    StartOnScreen(field);
    DrawRedChain(field);
    Engine::FrameDeltaMs = 16.0f;
    Engine::AnimationCache::UpdateAll();
    while (glGetError() != GL_NO_ERROR)
    {
    }
    field.Draw();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    std::cout << "board frame: " << GLTesting::SaveFrame("board-frame.png") << "\n";

    const auto centre = [&field](int row, int column)
    { return field.GetCell(row, column)->centre; };
    // Just below a chip's centre, clear of its highlight.
    const auto body = [&](int row, int column)
    {
        Engine::Point p = centre(row, column);
        p.y += CellSize * 0.1f;
        return PixelAt(p);
    };

    // The chained red chip at full strength: the palette's red, lit a little less below centre.
    const Pixel red = body(3, 4);
    EXPECT_NEAR(red[0], 222, 20);
    EXPECT_NEAR(red[1], 62, 20);
    EXPECT_NEAR(red[2], 57, 20);
    // A red chip outside the chain stays bright under the red filter; a blue one is dimmed.
    EXPECT_NEAR(body(5, 2)[0], red[0], 6);
    const Pixel blue = body(0, 5);
    EXPECT_GT(blue[2], blue[0] + 40);
    EXPECT_LT(blue[2], 200) << "dimmed to 0.65";

    // The empty cell shows its lighter cell background over the level background; the hole only
    // the background.
    const Pixel empty = PixelAt(centre(4, 1));
    const Pixel hole = PixelAt(centre(0, 0));
    EXPECT_GT(hole[2], hole[1]) << "the dusk background";
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_GT(empty[i], hole[i] + 15) << "channel " << i;
    }
    field.ClearBoard();
}

// The links of a chain run from chip centre to chip centre beneath the chips, which are drawn
// after them: the middle of a chained chip looks the same with and without its links, while
// the gap between two chained chips shows the link.
TEST_F(BoardDrawGLTest, ChainLinksLieUnderTheChips)
{
    QSField field;
    StartOnScreen(field);
    DrawRedChain(field);
    // No idle animation and no dimming change between the two frames.
    field.IdleAnimationTimer = 1.0e9f;
    Engine::FrameDeltaMs = 0.0f;
    Engine::AnimationCache::UpdateAll();
    const Engine::Point tail = field.GetCell(3, 4)->centre;
    const Engine::Point next = field.GetCell(2, 5)->centre;
    const float half = CellSize * 0.2f;
    const Engine::Rect middle{tail.x - half, tail.y - half, tail.x + half, tail.y + half};
    const Engine::Point gapAt{(tail.x + next.x) / 2.0f, (tail.y + next.y) / 2.0f};
    const Engine::Rect gap{gapAt.x - half, gapAt.y - half, gapAt.x + half, gapAt.y + half};
    const auto drawn = [&]
    {
        GLTesting::BeginFrame();
        field.Draw();
        return std::array<long, 2>{GLTesting::RegionSum(middle), GLTesting::RegionSum(gap)};
    };

    const std::array<long, 2> linked = drawn();
    std::cout << "linked chain: " << GLTesting::SaveFrame("board-chain-links.png") << "\n";
    BoardCell* head = field.GetCell(1, 6);
    BoardCell* middleCell = field.GetCell(2, 5);
    head->prevInChain = nullptr;
    middleCell->prevInChain = nullptr;
    const std::array<long, 2> unlinked = drawn();

    EXPECT_EQ(linked[0], unlinked[0]) << "a link drawn over the chip";
    EXPECT_NE(linked[1], unlinked[1]) << "no link between the chips";
    field.ClearBoard();
}

} // namespace
