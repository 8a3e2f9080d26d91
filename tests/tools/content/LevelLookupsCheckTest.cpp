// The builder's check of what the shipped levels make the game look up: the shipped data passes,
// and a level asking for something the data lacks, or the data losing a picture or a skeleton a
// level asks for, fails the check with the name of what is missing and of the level.

#include "DataCheck.h"

#include "BuiltDataTestSupport.h"
#include "ContentBuilder.h"
#include "HudTextures.h"

#include <gtest/gtest.h>

#include <string>

namespace Content
{
namespace
{

namespace fs = std::filesystem;

// A small extra level in the data folder, scrambled as the game reads it.
void AddLevel(const fs::path& data, const std::string& name, const std::string& keys,
              const std::string& row = "0 0 0 0 0 0 0")
{
    std::string text = "<Level>\n{\n   Subset={ 1, 2, 3, 4 }\n" + keys + "   Field={\n";
    for (int r = 0; r < 7; ++r)
    {
        text += "      " + (r == 3 ? row : std::string("0 0 0 0 0 0 0")) + "\n";
    }
    text += "   }\n}\n";
    ASSERT_TRUE(WriteFileBytes(data / "levels" / name, ContentBuilder::ScrambleNarrow(text)));
}

class LevelLookupsCheckTest : public Testing::BuiltDataTest
{
};

TEST_F(LevelLookupsCheckTest, TheShippedLevelsFindEverythingTheyAskFor)
{
    std::string error;
    EXPECT_TRUE(DataCheck::CheckLevelLookups(Root / "data", error)) << error;
}

TEST_F(LevelLookupsCheckTest, ALevelAskingForWhatTheDataLacksFailsTheCheck)
{
    using Testing::Damage;
    const Damage damages[] = {
        {"a drop kind without its goal icon",
         [](const fs::path& d)
         { AddLevel(d, "level900.lvl", "   Mode=3\n   DropsToFall={ 3 }\n"); },
         "picture goal_drop3.png, the goal icon of level900.lvl"},
        {"a chain of jokers, whose goal icon is not drawn",
         [](const fs::path& d)
         {
             AddLevel(d, "level900.lvl",
                      "   Mode=4\n   ChainsToCut={ 5 }\n   ColorsToCut={ 100 }\n"
                      "   TasksToShow=1\n");
         },
         "picture goal_chaina.png, the goal icon of level900.lvl"},
        {"an expert variant of its own mode",
         [](const fs::path& d)
         {
             AddLevel(d, "level900.lvl",
                      "   Mode=0\n}\n<LevelExpert>\n{\n   Mode=3\n   DropsToFall={ 4 }\n");
         },
         "picture goal_drop4.png, the goal icon of level900.lvl (expert)"},
        {"a plate of more hits than it is drawn for",
         [](const fs::path& d) { AddLevel(d, "level900.lvl", "   Mode=5\n", "0 0 0 0e4 0 0 0"); },
         "animation plate4_"},
        {"a shipped level's goal icon taken away",
         [](const fs::path& d) {
             Testing::RemoveLine(d / "textures" / HudTextures::kGoalAtlas, "Texture=goal_drop2.png",
                                 false);
         },
         "picture goal_drop2.png, the goal icon of level005.lvl"},
        {"a shipped level's drop taken off its animation list",
         [](const fs::path& d) { Testing::RemoveLine(d / "game.ani", " drop2,", true); },
         "the drop of level005.lvl looks up skeleton drop2 (in an animation list)"},
        {"a booster button's picture taken away",
         [](const fs::path& d) { fs::remove(d / "textures" / "booster4_hl.png"); },
         "picture booster4_hl.png, the booster button of"},
    };
    Testing::ExpectEachDamageCaught(Root / "data", Root / "damaged", DataCheck::CheckLevelLookups,
                                    damages);
}

} // namespace
} // namespace Content
