/*
 * Loads small scrambled description files into DescMapDrawable and DescObstacle and checks which
 * blocks are kept and how exactly a lookup matches. Each test writes its file first, then
 * initialises the file system, loads, and queries. The loaded descriptions live in static tables
 * that outlast a test, so the fixture clears them afterwards.
 */
#include "game/board/DescObstacle.h"
#include "game/map/DescMapDrawable.h"

#include "Engine/Desc/DescNode.h"
#include "Engine/Files/Scrambler.h"
#include "support/FileSystemTest.h"

#include <gtest/gtest.h>

namespace
{

class DescriptionsTest : public Engine::Testing::FileSystemTest
{
protected:
    void TearDown() override
    {
        DescMapDrawable::Clear();
        DescObstacle::Clear();
        FileSystemTest::TearDown();
    }
    void PutScrambled(const std::string& name, std::string text)
    {
        // The text is a by-value copy, so it can be scrambled in place.
        Engine::ScrambleBytes(text);
        Put("data/" + name, text);
    }
};

TEST_F(DescriptionsTest, FirstMapDrawableOfANameAndIconFlagWins)
{
    PutScrambled("mapdecals.desc", "<DescMapDrawable>\n{\n Name=N\n ZoomScale=2\n}\n"
                                   "<DescMapDrawable>\n{\n Name=N\n Icon=1\n ZoomScale=3\n}\n"
                                   "<DescMapDrawable>\n{\n Name=N\n ZoomScale=4\n}\n"
                                   "<Other>\n{\n Name=M\n}\n"
                                   "<DescMapDrawable>\n{\n Name=A\n MapCenterYLevel=5\n}\n");
    Engine::FileSystem::Init();
    DescMapDrawable::LoadAll("mapdecals.desc");
    // Five blocks leave three entries: N without an icon, N with one, and A. The third N repeats
    // the first one's name and icon flag, so its 4 is dropped, and Other is not a DescMapDrawable.
    EXPECT_EQ(DescMapDrawable::Count(), 3u);
    ASSERT_NE(DescMapDrawable::Find("N", true), nullptr);
    EXPECT_FLOAT_EQ(DescMapDrawable::Find("N", true)->ZoomScale, 3);
    EXPECT_FLOAT_EQ(DescMapDrawable::Find("N", false)->ZoomScale, 2);
    EXPECT_EQ(DescMapDrawable::Find("n", false), nullptr);
    EXPECT_EQ(DescMapDrawable::Find("M", false), nullptr);
    EXPECT_EQ(DescMapDrawable::Find("", false), nullptr);
    const DescMapDrawable* a = DescMapDrawable::Find("A", false);
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(a->ZoomInTime, 1000);
    EXPECT_FLOAT_EQ(a->IntersceneFXFlyTime, 1);
    EXPECT_EQ(a->MapCenterYLevel, LevelId{}) << "a single number has no kind";
    EXPECT_TRUE(a->CompleteFXDeactivate) << "a level's glow closes unless the block says not";
}

TEST_F(DescriptionsTest, ObstaclesAreFoundByExactNameFirstWins)
{
    PutScrambled("obstacles.desc", "<DescObstacle>\n{\n Name=daemon2\n Type=2\n ChildHP=1\n}\n"
                                   "<DescObstacle>\n{\n Name=Daemon2\n Type=3\n}\n"
                                   "<DescObstacle>\n{\n Name=daemon2\n Type=4\n}\n");
    Engine::FileSystem::Init();
    DescObstacle::LoadAll("obstacles.desc");
    // A file that does not exist adds nothing and keeps the entries already loaded, so the count
    // below stays 2.
    DescObstacle::LoadAll("missing.desc");
    EXPECT_EQ(DescObstacle::Count(), 2u);
    ASSERT_NE(DescObstacle::Find("daemon2"), nullptr);
    EXPECT_EQ(DescObstacle::Find("daemon2")->Type, 2);
    // The block sets no MoveTime, so this is the default.
    EXPECT_EQ(DescObstacle::Find("daemon2")->MoveTime, 1000);
    EXPECT_EQ(DescObstacle::Find("Daemon2")->Type, 3);
    EXPECT_EQ(DescObstacle::Find("daemon"), nullptr);
}

} // namespace
