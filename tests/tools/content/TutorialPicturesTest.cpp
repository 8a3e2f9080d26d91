// The pictures the game scene lays over the field in the shipped levels' cell steps: one for
// each such step, cut open exactly at the step's cells.

#include "TutorialPictures.h"

#include "BuiltDataTestSupport.h"
#include "ContentBuilder.h"
#include "Engine/Core/StringUtils.h"
#include "Engine/Image/TextureDecoder.h"
#include "game/board/LevelDesc.h"
#include "game/play/Tutorial.h"
#include "game/play/Tutorials.h"
#include "game/play/tutorials/ApplyActionTutorial.h"
#include "game/play/tutorials/TileChainTutorial.h"
#include "game/play/tutorials/TileForActionTutorial.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace Content
{
namespace
{

// Tries the three step types that carry cells in turn. The result points into the step itself, so
// it holds only while that step lives. Null means a step of another kind, which the caller takes
// as needing no picture.
const std::vector<BoardPoint>* CellsOf(const Tutorial& step)
{
    if (const auto* chain = dynamic_cast<const TileChainTutorial*>(&step))
    {
        return &chain->chainCells;
    }
    if (const auto* apply = dynamic_cast<const ApplyActionTutorial*>(&step))
    {
        return &apply->cells;
    }
    if (const auto* tile = dynamic_cast<const TileForActionTutorial*>(&step))
    {
        return &tile->cells;
    }
    return nullptr;
}

// Builds the expected map of file name to cells from the level files, then compares it with the
// list the picture generator gives.
TEST(TutorialPictures, EveryCellStepOfTheShippedLevelsHasItsPicture)
{
    std::map<std::string, std::vector<BoardPoint>> steps;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(QS_CONTENT_DIR) + "/levels"))
    {
        const std::string name = entry.path().filename().string();
        // A level whose name starts with an underscore adds nothing to the expected map, so a
        // picture listed for one would fail the comparison.
        if (entry.path().extension() != ".lvl" || name.starts_with("_"))
        {
            continue;
        }
        // The level description is a global, so it starts afresh for each file and no level
        // inherits values from the one before.
        TheLevelDesc = LevelDesc();
        TheLevelDesc.LoadText(name, Engine::Testing::ReadWholeFile(entry.path()), false);
        const std::string stem = entry.path().stem().string();
        for (size_t i = 0; i < Tutorials::Steps().size(); ++i)
        {
            if (const std::vector<BoardPoint>* cells = CellsOf(*Tutorials::Steps()[i]))
            {
                // The number is the step's place among all the level's steps, counted from 1, with
                // the steps without cells counted too: a cell step at index 2 gives
                // "_tutorial3_field.png". The cells are copied because the pointer leads into a
                // step of the level loaded now.
                steps[stem + "_tutorial" + std::to_string(i + 1) + "_field.png"] = *cells;
            }
        }
    }
    // The loop leaves the last level in shared state, which later tests in the same process would
    // see.
    TheLevelDesc = LevelDesc();
    Tutorials::InitStatics();
    // Two empty maps would compare equal, so finding no steps at all has to fail here.
    ASSERT_FALSE(steps.empty());
    std::map<std::string, std::vector<BoardPoint>> pictures;
    for (const TutorialFieldPicture& picture : TutorialPictures::FieldPictures())
    {
        pictures[picture.file] = picture.cells;
    }
    // Comparing whole maps catches a missing picture, a surplus one, and cells that differ in
    // value or order.
    EXPECT_EQ(pictures, steps);
}

TEST(TutorialPictures, TheFieldIsDimmedButAtTheStepsCellsWhichAreRinged)
{
    constexpr int kSize = 512;
    const std::vector<BoardPoint> cells{{5, 2}, {5, 3}};
    const Picture picture = TutorialPictures::DrawField(cells, kSize);
    ASSERT_EQ(picture.width, kSize);
    const auto alphaAt = [&](float x, float y)
    {
        // Four bytes to a pixel with alpha last: x 10, y 2 gives (2 * 512 + 10) * 4 + 3 = 4139.
        // Fractions of a pixel are cut off.
        const size_t at = (static_cast<size_t>(y) * kSize + static_cast<size_t>(x)) * 4 + 3;
        return picture.rgba[at];
    };
    for (const BoardPoint cell : cells)
    {
        const Engine::Point c = TutorialPictures::CellCentre(cell, kSize);
        EXPECT_EQ(alphaAt(c.x, c.y), 0) << cell.row << "," << cell.column;
    }
    // One closed cell right beside an open one, and two farther away.
    for (const BoardPoint cell : {BoardPoint{5, 1}, BoardPoint{0, 0}, BoardPoint{6, 6}})
    {
        const Engine::Point c = TutorialPictures::CellCentre(cell, kSize);
        EXPECT_NEAR(alphaAt(c.x, c.y), 102, 2) << "dimmed as the rest of the screen";
    }
    // A gold ring just outside the open cells.
    const Engine::Point open = TutorialPictures::CellCentre({5, 2}, kSize);
    // A cell is about 70.1 pixels here, so the sample lies about 35 above the centre, and an alpha
    // over 200 tells the ring from the dimming's 102.
    const float cell = kSize / 7.3f;
    EXPECT_GT(alphaAt(open.x, open.y - cell * 0.47f - 2.0f), 200);
}

// The highlights the overlay leaves undimmed round a button or a panel carry the screen's
// dimming outside the control's shape: bright in the middle, dimmed in the corners, so a round
// button gets a round highlight and no bright rectangle.
TEST(TutorialPictures, AHighlightIsDimmedOutsideItsControlsShape)
{
    for (const char* name :
         {"ingame_tutorial.png", "ingame_apply_tutorial.png", "moves_tutorial.png"})
    {
        std::string bytes;
        ASSERT_TRUE(ReadFileBytes(Testing::BuiltData::Path() / "textures" / name, bytes)) << name;
        Engine::TextureImage image;
        ASSERT_TRUE(Engine::DecodeTextureFile("png", reinterpret_cast<const uint8_t*>(bytes.data()),
                                              bytes.size(), true, image));
        // The offset of 3 reads alpha only when the picture decodes to four bytes a pixel.
        const auto alphaAt = [&](int x, int y)
        { return image.pixels[y * image.RowStride() + x * image.bytesPerPixel + 3]; };
        const int w = image.width;
        const int h = image.height;
        EXPECT_EQ(alphaAt(w / 2, h / 2), 0) << name << ": the control shows through";
        // The samples lie one pixel in from both edges at each corner.
        for (const auto& [x, y] :
             {std::pair{1, 1}, std::pair{w - 2, 1}, std::pair{1, h - 2}, std::pair{w - 2, h - 2}})
        {
            EXPECT_NEAR(alphaAt(x, y), 102, 2) << name << ": a corner dimmed as the screen";
        }
    }
}

} // namespace
} // namespace Content
