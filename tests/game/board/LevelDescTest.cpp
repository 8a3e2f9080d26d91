/*
 * Level descriptions and their decoration files are written, loaded, prepared and saved here, and
 * the resulting fields are compared. Most tests put scrambled text under data/levels, start the
 * file system and call Load; others hand plain text to LoadText or set fields directly to reach a
 * single step such as PostLoad or BuildRefillColours. They all work on the one global level
 * description, and loading also changes the gameplay settings and the tutorials. The fixture
 * therefore resets the level on both sides of a test and catches message boxes in a list.
 */
#include "game/board/LevelDesc.h"

#include "Engine/Files/Scrambler.h"
#include "Engine/Platform/MessageBox.h"
#include "Engine/Platform/Random.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureManager.h"
#include "game/play/Tutorial.h"
#include "game/play/Tutorials.h"
#include "game/values/CellSize.h"
#include "game/values/GameplaySettings.h"
#include "support/FileSystemTest.h"
#include "support/LogCapture.h"
#include "support/RecordingRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

using Ints = std::vector<int32_t>;

class LevelFileTest : public Engine::Testing::FileSystemTest
{
protected:
    void SetUp() override
    {
        FileSystemTest::SetUp();
        TheLevelDesc = LevelDesc();
        // Warnings are kept as "caption|text" so that a test can compare them.
        Engine::SetMessageBoxHook([this](const std::u16string& caption, const std::u16string& text)
                                  { boxes.push_back(caption + u"|" + text); });
    }
    void TearDown() override
    {
        // The hook holds a pointer to this fixture, so it must be removed before the fixture is
        // destroyed.
        Engine::SetMessageBoxHook({});
        // Loading a level writes bonus indices into the global gameplay settings, which resetting
        // the level description does not undo.
        GameplaySettings::ResetRunIndices();
        TheLevelDesc = LevelDesc();
        FileSystemTest::TearDown();
    }
    // The text is taken by value because scrambling changes it in place. The tests use the same
    // call to read saved files back, so scrambling twice gives the plain text again.
    void PutLevel(const std::string& name, std::string text)
    {
        Engine::ScrambleBytes(text);
        Put("data/levels/" + name, text);
    }
    static int32_t CountOf(const Ints& list, int32_t value)
    {
        return static_cast<int32_t>(std::count(list.begin(), list.end(), value));
    }

    // An alias of the global object, so code that reaches the level through the global sees the
    // same state.
    LevelDesc& level = TheLevelDesc;
    std::vector<std::u16string> boxes;
};

// The second file leaves out nearly every key, which shows what a missing key does: some fields
// keep the previous level's value, some lists are emptied, and the rest go back to a default.
TEST_F(LevelFileTest, KeptEmptiedAndResetKeysAcrossTwoLevels)
{
    PutLevel("level001.lvl", "<Level>\n{\n Subset={ 1, 2, 3, 4 }\n Random={ 25, 25, 25, 25 }\n"
                             " ChipsToCut={ 5, 6 }\n ColorsToCut={ 1, 6, 20, 100 }\n"
                             " TasksToShow=2\n DropsToFall={ 1 }\n Mode=2\n FullMoves=20\n"
                             " CompleteScore=100\n ScoreRequired=1\n ShuffleColors=0\n"
                             " LightningBonusIdx=2\n Field={\n 1 2\n 3 4\n }\n}\n");
    PutLevel("level002.lvl", "<Level>\n{\n FullTime=30\n}\n");
    Engine::FileSystem::Init();
    // Set to a value that the file does not mention, so that the load is seen to put it back to
    // -1.
    GameplaySettings::WildcardAtStartIndex = 4;

    level.Load("level001.lvl", false);
    // The colours 1 and 6 in the file become the indices 0 and 5, while 20 and 100 lie outside the
    // colour numbers and stay as they are.
    EXPECT_EQ(level.ColorsToCut, (Ints{0, 5, 20, 100}));
    // Only the start of the whole block loses its space; the second row keeps its own. The line
    // feed before the closing brace makes no third row.
    EXPECT_EQ(level.FieldRows, (std::vector<std::string>{"1 2", " 3 4"}));
    EXPECT_EQ(GameplaySettings::LightningBonusIndex, 2);
    EXPECT_EQ(GameplaySettings::WildcardAtStartIndex, -1);
    EXPECT_EQ(level.StatRecord.LevelName, "level001.lvl");

    level.Load("level002.lvl", false);
    EXPECT_EQ(level.Subset.size(), 4u) << "kept";
    EXPECT_EQ(level.ChipsToCut, (Ints{5, 6})) << "kept";
    EXPECT_EQ(level.FieldRows.size(), 2u) << "kept";
    EXPECT_TRUE(level.Random.empty()) << "emptied";
    EXPECT_TRUE(level.DropsToFall.empty()) << "emptied";
    EXPECT_EQ(level.Mode, -1);
    EXPECT_EQ(level.TasksToShow, 0);
    EXPECT_EQ(level.FullMoves(), 0);
    EXPECT_EQ(level.CompleteScore, 0);
    EXPECT_FALSE(level.ScoreRequired);
    EXPECT_TRUE(level.ShuffleColors);
    EXPECT_FLOAT_EQ(level.FullTime(), 30);

    level.Load("missing.lvl", false);
    EXPECT_FLOAT_EQ(level.FullTime(), 0) << "a missing file reads as empty";
}

// The ordinary block is read in both cases and the expert block is laid over it when asked for.
// FullMoves goes from 20 to 12, while CompleteScore keeps its 500 because the expert block has no
// such key.
TEST_F(LevelFileTest, ExpertBlockOverwritesOnlyWhatItHolds)
{
    PutLevel("level009.lvl", "<Level>\n{\n Subset={ 1, 2, 3, 4 }\n Mode=0\n FullMoves=20\n"
                             " CompleteScore=500\n}\n<LevelExpert>\n{\n FullMoves=12\n}\n");
    Engine::FileSystem::Init();
    level.Load("level009.lvl", false);
    EXPECT_EQ(level.FullMoves(), 20);
    level.Load("level009.lvl", true);
    EXPECT_EQ(level.FullMoves(), 12);
    EXPECT_EQ(level.CompleteScore, 500);
    EXPECT_TRUE(level.Expert);
}

TEST_F(LevelFileTest, TutorialBlocksAreKeptAsTextTheLastWins)
{
    level.LoadText("level001.lvl",
                   "<Level>\n{\n <Tutorial>\n {\n Step=1\n }\n <Tutorial>\n {\n Step=2\n }\n}\n",
                   false);
    EXPECT_NE(level.TutorialBlock.find("Step=2"), std::string::npos);
    // A level without a tutorial block must not inherit the text of the one before.
    level.LoadText("level002.lvl", "<Level>\n{\n Mode=0\n}\n", false);
    EXPECT_TRUE(level.TutorialBlock.empty());
}

TEST_F(LevelFileTest, EachLevelLoadResetsTheTutorialsAndItsLastBlockIsParsed)
{
    // The two numbers make one entry, a pair, which is why the completed list has size 1 below.
    Tutorials::ReadCompleted(Engine::DescNode(std::string("Complete={ 1, 0 }")));
    level.LoadText("level001.lvl",
                   "<Level>\n{\n <Tutorial>\n {\n Tutorial1=text\n }\n <Tutorial>\n {\n"
                   " Tutorial1=movestime\n Tutorial2=text\n CenterOffset={ 1, 2 }\n }\n}\n",
                   false);
    // Two steps come from the last block; the first block holds a single one, of another kind.
    ASSERT_EQ(Tutorials::Steps().size(), 2u);
    EXPECT_TRUE(Tutorials::Steps()[0]->IsMovesTimeStep());
    EXPECT_EQ(Tutorials::CenterOffsets().size(), 2u);
    // A tutorial is started so that the next load has a running step to stop.
    Tutorials::Start({2, 0});
    ASSERT_TRUE(Tutorials::HasCurrentStep());

    level.LoadText("level002.lvl", "<Level>\n{\n Mode=0\n}\n", false);
    EXPECT_TRUE(Tutorials::Steps().empty());
    EXPECT_TRUE(Tutorials::CenterOffsets().empty());
    EXPECT_FALSE(Tutorials::HasCurrentStep());
    EXPECT_EQ(Tutorials::RunningLevel().number, -1);
    EXPECT_EQ(Tutorials::Completed().size(), 1u) << "the completed list stays";
    // The completed list outlives level loads, so the fixture's own reset would not remove it and
    // it is cleaned up here.
    Tutorials::InitStatics();
}

TEST_F(LevelFileTest, FieldRowsSplitAtLineFeedsElseCarriageReturns)
{
    std::vector<std::string> rows;
    // Without a line feed the carriage returns separate the rows. A tab becomes a space, and the
    // separator at the end leaves an empty last row.
    LevelDesc::SplitFieldRows("1\t2\r3 4\r", rows);
    EXPECT_EQ(rows, (std::vector<std::string>{"1 2", "3 4", ""}));
    // Once there is a line feed, the carriage return is no longer a separator and turns into a
    // space at the end of its row.
    LevelDesc::SplitFieldRows("1\r\n2", rows);
    EXPECT_EQ(rows, (std::vector<std::string>{"1 ", "2"}));
}

// The list has 49 entries. Weights of 50 and 30 give 24.5 and 14.7, rounded to 25 and 15. The last
// colour has 9 rather than 10 for its 9.8, since 25 + 15 + 10 would be one too many.
TEST_F(LevelFileTest, RefillListFollowsTheWeights)
{
    level.Subset = {"1", "2", "3"};
    level.Random = {50, 30, 20};
    Engine::GameSrand(3);
    level.BuildRefillColours();
    ASSERT_EQ(level.RefillColours.size(), 49u);
    EXPECT_EQ(CountOf(level.RefillColours, 0), 25);
    EXPECT_EQ(CountOf(level.RefillColours, 1), 15);
    EXPECT_EQ(CountOf(level.RefillColours, 2), 9);
    EXPECT_TRUE(boxes.empty());
    // The starting index comes out of the random generator, so only its range is checked.
    EXPECT_GE(level.RefillIndex, 0);
    EXPECT_LT(level.RefillIndex, 3);
}

TEST_F(LevelFileTest, BadWeightSumWarnsAndFallsBackToEqualShares)
{
    level.Subset = {"1", "2", "3"};
    // Two weights for three colours, with a sum of 80 instead of 100.
    level.Random = {50, 30};
    level.BuildRefillColours();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0],
              u"Level load warning|Sum of randoms should be 100!\nRandom reset to all equal!");
    EXPECT_TRUE(level.Random.empty());
    // 49 entries over three colours give 16 each and one left over, which goes to the first
    // colour.
    EXPECT_EQ(CountOf(level.RefillColours, 0), 17);
    EXPECT_EQ(CountOf(level.RefillColours, 1), 16);
    EXPECT_EQ(CountOf(level.RefillColours, 2), 16);

    // The weights were emptied by the fallback above, so this call has neither colours nor weights
    // to go by.
    level.Subset.clear();
    level.BuildRefillColours();
    EXPECT_EQ(CountOf(level.RefillColours, 0), 49) << "no Subset: one colour";
}

TEST_F(LevelFileTest, ExtremeNumbersStayInRange)
{
    level.LoadText("level001.lvl",
                   "<Level>\n{\n Mode=2\n ChipsToCut={ 1, 1 }\n TasksToShow=2147483647\n"
                   " ColorsToCut={ -2147483648, 7 }\n}\n",
                   false);
    // Only colour numbers are lowered by one. The smallest integer is left alone, where a
    // subtraction would overflow, and so is 7, just past the last colour. It is written as a
    // difference because 2147483648 does not fit a 32-bit int before the minus sign applies.
    EXPECT_EQ(level.ColorsToCut, (Ints{-2147483647 - 1, 7}));
    level.PostLoad();
    level.TaskWindowState = 2;
    // Far more tasks may be shown than the two that exist, so the number of hidden ones is 0 and
    // not negative.
    EXPECT_EQ(level.CountHiddenTasks(), 0);
    level.CountChipCut(7);
    level.BuildGoals();
    EXPECT_EQ(level.Goals.Items.size(), 2u);
}

TEST_F(LevelFileTest, PostLoadSizesTasksAndPadsRows)
{
    level.Mode = 2;
    level.Subset = {"1", "2", "3", "4"};
    level.ChipsToCut = {3, 4, 5};
    // Set directly, past the loader, so the 2 is already an index and PostLoad leaves it
    // unchanged.
    level.ColorsToCut = {2};
    level.FieldRows = {"1 2"};
    level.PostLoad();
    EXPECT_EQ(level.ChipTaskProgress, (Ints{0, 0, 0}));
    // The colour list is filled up with 1 until it is as long as the list of three tasks. The
    // progress list gets a zero for each task in the same way, and the field rows are filled up to
    // seven.
    EXPECT_EQ(level.ColorsToCut, (Ints{2, 1, 1}));
    EXPECT_EQ(level.FieldRows.size(), 7u);
}

TEST_F(LevelFileTest, DecorationFileRoundTrip)
{
    PutLevel("level003.lvl", "<Level>\n{\n Mode=1\n}\n");
    PutLevel("level003.lvl_d", "Gradient=grad.PNG\n<Decal>\n{\n Name=leaf\n Pos={ 1, -2 }\n"
                               " Scale={ 2, 1.5 }\n FlipX=1\n}\n<Decal>\n{\n Name=stone\n"
                               " Pos={ 1, 2, 3 }\n}\n");
    Engine::FileSystem::Init();
    // The screen shape must be set before the load, which picks the gradient by it. In portrait
    // the name is taken as written.
    ComputeCellSize(768, 1024);
    level.Load("level003.lvl", false);
    ASSERT_EQ(level.Decals.size(), 2u);
    EXPECT_EQ(level.GradientName, "grad.PNG");
    EXPECT_FLOAT_EQ(level.Decals[0].Pos.y, -2);
    EXPECT_TRUE(level.Decals[0].FlipX);
    EXPECT_FLOAT_EQ(level.Decals[1].Pos.x, 0) << "three numbers are ignored";
    EXPECT_FLOAT_EQ(level.Decals[1].Scale.x, 1);

    level.PlaceDecals(Engine::Point{500, 500});
    // The decal's centre lies Pos cells from the given point, and half its size is taken off or
    // added. For x that is one cell to the right less half of 2 cells; for y it is two cells up
    // plus half of 1.5 cells.
    EXPECT_FLOAT_EQ(level.Decals[0].ScreenRect.x0, 500 + CellSize - CellSize);
    EXPECT_FLOAT_EQ(level.Decals[0].ScreenRect.y1, 500 - 2 * CellSize + 0.75f * CellSize);

    level.DeleteDecal(1);
    // One decal is left by now, so index 5 is out of range and the call changes nothing.
    level.DeleteDecal(5);
    ASSERT_TRUE(level.SaveDecals("level003.lvl"));
    std::string saved = Get("data/levels/level003.lvl_d");
    Engine::ScrambleBytes(saved);
    // The deleted stone is gone from the file. Whole numbers are written without decimals and 1.5
    // with two.
    EXPECT_EQ(saved, "Gradient=grad.PNG\n<Decal>\n{\n   Name=leaf\n   Pos={ 1, -2 }\n"
                     "   Scale={ 2, 1.50 }\n   FlipX=1\n}\n");

    // The same level is loaded again on a wide screen. The suffix goes before the extension, which
    // comes out in lower case.
    ComputeCellSize(1024, 768);
    level.Load("level003.lvl", false);
    EXPECT_EQ(level.GradientName, "grad_h.png") << "landscape screens take the _h variant";
}

// A decoration file with far more decorations than any level uses: the first kMaxDecals are
// taken in file order, and one line says how many were left out.
TEST_F(LevelFileTest, DecorationsBeyondTheCapAreLeftOutAndLogged)
{
    Engine::Testing::LogCapture log;
    const size_t count = LevelDesc::kMaxDecals + 500;
    std::string decorations;
    for (size_t i = 0; i < count; ++i)
    {
        // The other blocks in between do not count towards the cap: the last decal taken is still
        // d999.
        decorations += "<Decal>\n{\n Name=d" + std::to_string(i) + "\n}\n<Other>\n{\n}\n";
    }
    PutLevel("level001.lvl", "<Level>\n{\n Mode=1\n}\n");
    PutLevel("level001.lvl_d", decorations);
    Engine::FileSystem::Init();
    level.Load("level001.lvl", false);
    ASSERT_EQ(level.Decals.size(), LevelDesc::kMaxDecals);
    EXPECT_EQ(level.Decals.front().Name, "d0");
    EXPECT_EQ(level.Decals.back().Name, "d" + std::to_string(LevelDesc::kMaxDecals - 1));
    EXPECT_EQ(log.Lines, std::vector<std::string>{"level001.lvl_d: only the first 1000 of its 1500 "
                                                  "decorations are shown\n"});

    // At the cap nothing is logged.
    decorations.clear();
    for (size_t i = 0; i < LevelDesc::kMaxDecals; ++i)
    {
        decorations += "<Decal>\n{\n Name=d\n}\n";
    }
    PutLevel("level001.lvl_d", decorations);
    // The line from the first load is removed, so the check below sees only what the second load
    // logs.
    log.Lines.clear();
    level.Load("level001.lvl", false);
    EXPECT_EQ(level.Decals.size(), LevelDesc::kMaxDecals);
    EXPECT_TRUE(log.Lines.empty());
}

TEST_F(LevelFileTest, BackgroundAndGradientAreTheTextureManagersPicturesBoundOnceFound)
{
    Engine::Testing::RendererScope renderer;
    Engine::TextureManager::StaticInit();
    // The pictures are registered by name before any level loads. Nothing is registered for the
    // dunes names, so level008 must end up with null pointers instead of new textures.
    Engine::Texture* lagoon = Engine::TextureManager::GetOrCreate("lagoon.jpg");
    Engine::Texture* sea = Engine::TextureManager::GetOrCreate("sea.png");
    Engine::Texture* seaSide = Engine::TextureManager::GetOrCreate("sea_h.png");
    PutLevel("level007.lvl", "<Level>\n{\n Mode=0\n Background=lagoon.jpg\n}\n");
    PutLevel("level007.lvl_d", "Gradient=sea.png\n");
    PutLevel("level008.lvl", "<Level>\n{\n Mode=0\n Background=dunes.jpg\n}\n");
    PutLevel("level008.lvl_d", "Gradient=dunes.png\n");
    Engine::FileSystem::Init();

    const struct
    {
        const char* level;
        int width;
        int height;
        Engine::Texture* background;
        Engine::Texture* gradient;
    } cases[] = {
        {"level007.lvl", 768, 1024, lagoon, sea},
        {"level007.lvl", 1024, 768, lagoon, seaSide}, // landscape: the "_h" twin
        {"level008.lvl", 768, 1024, nullptr, nullptr},
        {"level008.lvl", 1024, 768, nullptr, nullptr},
    };
    for (const auto& c : cases)
    {
        // The recorder is emptied for each case, so it holds only what this load binds.
        renderer.renderer.textures.clear();
        ComputeCellSize(c.width, c.height);
        level.Load(c.level, false);
        EXPECT_EQ(level.BackgroundTexture, c.background) << c.level << " " << c.width;
        EXPECT_EQ(level.GradientTexture, c.gradient) << c.level << " " << c.width;
        // Found pictures are bound, so that they are loaded before the level draws.
        std::vector<Engine::Texture*> bound;
        // The order counts in the comparison: the background is bound before the gradient, and a
        // picture that was not found is not bound at all.
        for (Engine::Texture* texture : {c.background, c.gradient})
        {
            if (texture != nullptr)
            {
                bound.push_back(texture);
            }
        }
        EXPECT_EQ(renderer.renderer.textures, bound) << c.level << " " << c.width;
    }
    Engine::TextureManager::StaticInit();
}

TEST_F(LevelFileTest, ASaveInLandscapeKeepsTheDecorationFilesOwnGradientName)
{
    Engine::TextureManager::StaticInit();
    Engine::TextureManager::GetOrCreate("sea.png");
    Engine::TextureManager::GetOrCreate("sea_h.png");
    PutLevel("level007.lvl", "<Level>\n{\n Mode=0\n}\n");
    PutLevel("level007.lvl_d", "Gradient=sea.png\n");
    Engine::FileSystem::Init();
    // The wide screen makes the load use the "_h" texture, while the name from the file has to be
    // remembered for saving.
    ComputeCellSize(1024, 768);
    level.Load("level007.lvl", false);
    ASSERT_NE(level.GradientTexture, nullptr);
    EXPECT_EQ(level.GradientTexture->name, "sea_h.png");

    // Written as "sea_h.png", the next landscape load would look for "sea_h_h.png".
    ASSERT_TRUE(level.SaveDecals("level007.lvl"));
    std::string saved = Get("data/levels/level007.lvl_d");
    Engine::ScrambleBytes(saved);
    // The saved text still has the plain name, and the load that follows finds the wide picture
    // from it again.
    EXPECT_EQ(saved, "Gradient=sea.png\n");
    Engine::FileSystem::Init();
    level.Load("level007.lvl", false);
    ASSERT_NE(level.GradientTexture, nullptr);
    EXPECT_EQ(level.GradientTexture->name, "sea_h.png");
    Engine::TextureManager::StaticInit();
}

} // namespace
