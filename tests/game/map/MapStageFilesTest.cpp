// Finding the stage layout files at start-up under each numbering, and the map loader's five
// steps: the map's textures in step 3, the three animation lists in order in step 4.

#include "game/map/MapSceneTestSupport.h"

#include "e2e/support/FileReads.h"
#include "game/shell/MapLoader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// One set of files on disk and the names the probe should add for it, in order and without the
// extension.
struct NumberingCase
{
    const char* name;
    std::vector<int> files;
    std::vector<std::string> found;
};

// Keeps the names held by the global map scene, since the probe appends to them and later tests
// would otherwise see the additions.
class StageFilesTest : public ProfileTesting::ProfileTest
{
protected:
    void SetUp() override
    {
        ProfileTest::SetUp();
        saved = TheMapScene().DescNames;
    }
    void TearDown() override
    {
        TheMapScene().DescNames = saved;
        ProfileTest::TearDown();
    }
    std::vector<std::string> saved;
};

TEST_F(StageFilesTest, TheProbeFollowsTheNumbering)
{
    // The first file is looked for from 1 to 64, and from there the numbers must be consecutive.
    // So 64 and 65 are both found, 65 alone is not, and with 1, 2 and 4 the gap at 3 hides 4.
    const NumberingCase cases[] = {
        {"1 to 5",
         {1, 2, 3, 4, 5},
         {"map_stage1", "map_stage2", "map_stage3", "map_stage4", "map_stage5"}},
        {"starting above 1", {2, 3}, {"map_stage2", "map_stage3"}},
        {"a gap ends it", {1, 2, 4}, {"map_stage1", "map_stage2"}},
        {"none", {}, {}},
        {"a first file at the last number probed", {64, 65}, {"map_stage64", "map_stage65"}},
        {"a first file past it", {65}, {}},
    };
    for (const NumberingCase& c : cases)
    {
        // Files of the previous case would change the numbering, so the folder starts empty; it is
        // made again even for the case without files.
        std::filesystem::remove_all(Root / "data");
        std::filesystem::create_directories(Root / "data");
        for (const int n : c.files)
        {
            Put("data/map_stage" + std::to_string(n) + ".desc", "x");
        }
        Engine::FileSystem::Init();
        MapScene& map = TheMapScene();
        // Each case starts from the names held before the test, and the expected list is those
        // names followed by the ones found.
        map.DescNames = saved;
        map.FindStageFiles();
        std::vector<std::string> expected = saved;
        expected.insert(expected.end(), c.found.begin(), c.found.end());
        EXPECT_THAT(map.DescNames, ElementsAreArray(expected)) << c.name;
        // Once only: a second probe adds nothing.
        map.FindStageFiles();
        EXPECT_EQ(map.DescNames.size(), expected.size()) << c.name;
    }
}

class MapLoaderTest : public MapTesting::MapSceneTest
{
};

TEST_F(MapLoaderTest, FiveStepsWithTheTexturesInStepThreeAndTheListsInOrderInStepFour)
{
    for (const char* list : {"characters.ani", "map.ani", "map_scenes.ani"})
    {
        // The lists are valid but empty, so step 4 reads these three files and no others on their
        // behalf.
        PutScrambledData(list, "Animations={ }\nAtlases={ }\n");
    }
    MapScene& map = OnScreen(768, 1024);
    e2e::FileReads reads({Root / "data"});
    // Reads made while the screen was set up are dropped, so the first entry belongs to the first
    // step alone.
    reads.Clear();
    MapLoader loader;
    EXPECT_EQ(loader.StepCount, 5);
    std::vector<std::vector<std::string>> readsAfter;
    std::vector<bool> boundAfter;
    while (!loader.IsDone())
    {
        // Emptied before each step, so a texture found afterwards was bound by that very step. The
        // meadow picture stands for the map's textures.
        renderer.renderer.textures.clear();
        loader.Step();
        readsAfter.push_back(reads.Names());
        reads.Clear();
        const Engine::Texture* meadow = map.FindControl("alphaback_meadow")->Texture;
        boundAfter.push_back(std::find(renderer.renderer.textures.begin(),
                                       renderer.renderer.textures.end(),
                                       meadow) != renderer.renderer.textures.end());
    }
    // The steps count from 0, so index 3 is step three. This must hold before the entries are
    // indexed below.
    ASSERT_EQ(readsAfter.size(), 5u);
    EXPECT_THAT(boundAfter, ElementsAre(false, false, false, true, false));
    EXPECT_THAT(readsAfter[4], ElementsAre("characters.ani", "map.ani", "map_scenes.ani"));
    for (size_t step = 0; step < 4; ++step)
    {
        EXPECT_TRUE(readsAfter[step].empty()) << step;
    }
}

} // namespace
