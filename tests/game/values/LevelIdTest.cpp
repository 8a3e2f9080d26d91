/*
 * Checks two small values against tables of cases: the names level ids are written as and read
 * back from, and the cell size and margin worked out from a window's sides. The cell tests share
 * the globals CellSize and CellMargin, so their steps depend on order, and both end on a 1024 by
 * 768 window for whatever runs next.
 */
#include "game/values/LevelId.h"
#include "game/values/CellSize.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

struct NameCase
{
    LevelId id;
    std::string name;
};

TEST(LevelId, NamesAndReadsBack)
{
    // Numbers below 1000 are padded to three digits and longer ones stay whole. The second field
    // picks the form: 0 plain, 1 alchemy, 2 the branch suffix, 3 comics.
    const NameCase cases[] = {
        {{7, 0}, "level007"},     {{42, 0}, "level042"},       {{123, 0}, "level123"},
        {{1000, 0}, "level1000"}, {{12, 2}, "level012branch"}, {{5, 3}, "comics005"},
        {{123, 1}, "alchemy123"}, {{0, 0}, "level000"},
    };
    for (const NameCase& c : cases)
    {
        EXPECT_EQ(LevelId::ToName(c.id), c.name);
        EXPECT_EQ(LevelId::ToFileName(c.id), c.name + ".lvl");
        EXPECT_EQ(LevelId::FromName(c.name), c.id) << c.name;
        EXPECT_EQ(LevelId::FromName(c.name + ".lvl"), c.id) << c.name;
    }
}

TEST(LevelId, NegativeNumberKeepsBothZerosBeforeItsSign)
{
    EXPECT_EQ(LevelId::ToName(LevelId{}), "level00-1");
}

struct ReadCase
{
    const char* name;
    LevelId id;
};

TEST(LevelId, ReadsOnlyItsOwnPrefixes)
{
    // Matching is case-sensitive. A known prefix without digits reads as number 0, an unknown one
    // as -1, and a number too large for an int stops at 2147483647.
    const ReadCase cases[] = {
        {"Level007", {-1, 0}},
        {"level", {0, 0}},
        {"levelbranch", {0, 2}},
        {"level7x9", {7, 0}},
        {"level012.branch", {12, 0}},
        {"comics12.desc", {12, 3}},
        {"alchemy", {0, 1}},
        {"map007", {-1, 0}},
        {"", {-1, 0}},
        {"level99999999999", {2147483647, 0}},
    };
    for (const ReadCase& c : cases)
    {
        EXPECT_EQ(LevelId::FromName(c.name), c.id) << c.name;
    }
}

struct CellCase
{
    float width;
    float height;
    float margin;
    float cell;
};

TEST(CellSize, FollowsTheShorterSideOfTheDrawable)
{
    const CellCase cases[] = {
        {1024, 768, 4, 97.2f},   {1920, 1080, 8, 152},  {1280, 1024, 4, 130.5f},
        {1000, 1000, 4, 126.9f}, {768, 1024, 4, 97.2f}, {1080, 1920, 8, 152},
    };
    for (const CellCase& c : cases)
    {
        ComputeCellSize(c.width, c.height);
        EXPECT_FLOAT_EQ(CellMargin, c.margin) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(CellSize, c.cell) << c.width << "x" << c.height;
    }
    ComputeCellSize(0, 0);
    EXPECT_FLOAT_EQ(CellMargin, 4);
    ComputeCellSize(1024, 768);
}

// The board's narrower cells beside the HUD come and go; the window's rule has the last word.
TEST(CellSize, ANarrowingIsUndoneUnlessTheWindowsRuleWroteSince)
{
    ComputeCellSize(1024, 768);
    NarrowCellSize(120.0f);
    EXPECT_FLOAT_EQ(CellSize, 97.2f) << "a wider size narrows nothing";
    NarrowCellSize(96.0f);
    // A second narrowing must not replace the remembered 97.2 with 96, or the restore below would
    // stop halfway.
    NarrowCellSize(90.0f);
    EXPECT_FLOAT_EQ(CellSize, 90.0f);
    RestoreCellSize();
    EXPECT_FLOAT_EQ(CellSize, 97.2f) << "the window's, not the first narrowing";
    RestoreCellSize();
    EXPECT_FLOAT_EQ(CellSize, 97.2f) << "nothing left to restore";

    NarrowCellSize(96.0f);
    ComputeCellSize(1920, 1080);
    RestoreCellSize();
    EXPECT_FLOAT_EQ(CellSize, 152.0f) << "a new window size forgets the narrowing";
    NarrowCellSize(96.0f);
    // 100 is not the 96 the narrowing wrote, so the restore leaves it instead of going back to
    // 152.
    CellSize = 100.0f;
    RestoreCellSize();
    EXPECT_FLOAT_EQ(CellSize, 100.0f) << "a size set since stays";
    ComputeCellSize(1024, 768);
}

} // namespace
