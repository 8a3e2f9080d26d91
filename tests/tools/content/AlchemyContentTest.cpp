// The shipped alchemy content: the builder's check passes on it and catches each kind of damage,
// and the element data loads into the game as the first alchemy level needs it.

#include "AlchemyCheck.h"
#include "AlchemySkeletons.h"
#include "BuiltDataTestSupport.h"
#include "ContentBuilder.h"
#include "DataCheck.h"
#include "SkeletonGenerator.h"

#include "game/play/AlchemyData.h"
#include "game/play/AlchemyLevel.h"
#include "support/Fixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Content
{
namespace
{

namespace fs = std::filesystem;

// Holds the built alchemy data to two checks and to the game's own loader. Two tests first see
// untouched data pass, then damage a scratch copy and expect the check to fail with a message
// naming the damage; the third loads the built data into AlchemyData and queries it. The fixture
// owns one temporary folder for the suite, and both damaging tests make their copy at the same
// path inside it, each replacing what was there. Nothing may write to the built folder itself,
// since the copy's files can be hard links to it.
class AlchemyContentTest : public ::testing::Test
{
protected:
    // The build's data; each damage gets its own copy.
    static void SetUpTestSuite()
    {
        Folder() = std::make_unique<Engine::Testing::TempFolder>("qs-alchemy-content");
        ASSERT_TRUE(Folder()->Made());
    }
    static void TearDownTestSuite() { Folder().reset(); }
    static std::unique_ptr<Engine::Testing::TempFolder>& Folder()
    {
        // One folder for the whole suite, reached by reference so that the set-up hook can fill it
        // and the tear-down hook can empty it when the suite ends instead of at program exit.
        static std::unique_ptr<Engine::Testing::TempFolder> folder;
        return folder;
    }
    static fs::path Built() { return Testing::BuiltData::Path(); }
    static fs::path Copy() { return Folder()->Path() / "damaged"; }

    // AlchemyData is static and outlives a test, so whatever a test loaded has to go before the
    // next one runs.
    void TearDown() override { AlchemyData::Clear(); }
};

// Replaces the first `from` in the data file, scrambled as the game reads it when asked.
void Replace(const fs::path& file, const std::string& from, const std::string& to,
             bool scrambled = true)
{
    std::string text;
    ASSERT_TRUE(ReadFileBytes(file, text)) << file;
    if (scrambled)
    {
        // The same call unscrambles here and scrambles again on writing, so Replace relies on
        // ScrambleNarrow being its own inverse.
        text = ContentBuilder::ScrambleNarrow(text);
    }
    const size_t at = text.find(from);
    // An ASSERT leaves only this helper, not the test that called it: the file then stays
    // unchanged and the caller goes on. Searching for exact text makes a damage fail loudly once
    // the content no longer holds it.
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    // The write has to put a new file in place of the old one. Writing through a hard link would
    // change the built data as well.
    ASSERT_TRUE(WriteFileBytes(file, scrambled ? ContentBuilder::ScrambleNarrow(text) : text));
}

// The string table built again from its source with one line less.
void DropText(const fs::path& data, const std::string& line)
{
    // The table is edited as source and converted again, because the built file is in converted
    // form. The line passed in carries its own newline, so erasing it leaves no blank line behind.
    std::string source = Engine::Testing::ReadSourceFile("content/alchemy.txt");
    const size_t at = source.find(line);
    ASSERT_NE(at, std::string::npos);
    source.erase(at, line.size());
    std::string bytes;
    std::string error;
    ASSERT_TRUE(ContentBuilder::Convert(ContentKind::WideText, source, bytes, error)) << error;
    ASSERT_TRUE(WriteFileBytes(data / "alchemy.txt", bytes));
}

struct Damage
{
    const char* name;
    std::function<void(const fs::path&)> apply;
    // A fragment looked for anywhere in the check's error, so it should be particular to this
    // damage.
    const char* message;
};

TEST_F(AlchemyContentTest, TheBuilderCatchesEachKindOfDamage)
{
    std::string error;
    // Without this, data that was already failing would let every damage below seem caught.
    ASSERT_TRUE(CheckAlchemyData(DataFolder(Built()), error)) << error;
    const Damage damages[] = {
        {"a comment in the element list",
         [](const fs::path& d) { Replace(d / "elements.desc", " }", " }\n// more"); },
         "no comment"},
        {"an element without its picture",
         [](const fs::path& d)
         {
             // The newlines on both sides make the match a whole line of the atlas, so a longer
             // region name that merely contains this one is not hit.
             Replace(d / "animations/alchemy_elements.atlas", "\nAlchemy_Field/elements/ae_rain\n",
                     "\nAlchemy_Field/elements/ae_snow\n", false);
         },
         "ae_rain"},
        {"an element without its skin",
         [](const fs::path& d)
         { Replace(d / "animations/alchemy_elements.json", "\"ae_glass\"", "\"ae_glas\"", false); },
         "skin ae_glass"},
        {"an element without its name", [](const fs::path& d) { DropText(d, "ae_dust=Dust\n"); },
         "text ae_dust"},
        {"the log's header", [](const fs::path& d) { DropText(d, "alchemy_log=Discoveries\n"); },
         "alchemy_log"},
        {"an element named twice",
         [](const fs::path& d) { Replace(d / "elements.desc", "glass }", "glass, mud }"); },
         "once"},
        {"a reaction of an unknown element",
         [](const fs::path& d) { Replace(d / "reactions.desc", "Element=rain", "Element=snow"); },
         "snow"},
        {"a level of an unknown element",
         [](const fs::path& d) { Replace(d / "alchemylevels.desc", "{ steam, air", "{ fog, air"); },
         "fog"},
        {"a final element locked on its level",
         [](const fs::path& d)
         { Replace(d / "alchemylevels.desc", "{ cloud, rain }", "{ cloud, stone }"); },
         "stone cannot be made"},
        {"a base start element fed as another",
         [](const fs::path& d)
         {
             // The single 1 moves from the first count to the second, so the total fed stays the
             // same and only the element differs.
             Replace(d / "alchemylevels.desc", "BaseElements11={ 1, 0, 0, 0 }",
                     "BaseElements11={ 0, 1, 0, 0 }");
         },
         "BaseElements11"},
        {"a compound start element fed with nothing",
         [](const fs::path& d)
         {
             Replace(d / "alchemylevels.desc", "BaseElements21={ 1, 1, 0, 0 }",
                     "BaseElements21={ 0, 0, 0, 0 }");
         },
         "feeds nothing"},
        {"a start element without its counts",
         [](const fs::path& d)
         { Replace(d / "alchemylevels.desc", "BaseElements23", "BaseElements32"); },
         "lacks BaseElements23"},
        {"five tasks",
         [](const fs::path& d) {
             // The list grows from two tasks to five by repeating a known element, so no unknown
             // name can be reported in place of the count.
             Replace(d / "alchemylevels.desc", "{ cloud, rain }",
                     "{ cloud, rain, rain, rain, rain }");
         },
         "one to four tasks"},
        {"a missing path",
         [](const fs::path& d) { Replace(d / "bezier.desc", "Bezier5=", "Bezier6="); }, "Bezier5"},
        {"a path back to its start",
         [](const fs::path& d)
         {
             // Only the last pair changes, from 300, 0 to 0, 0, which equals the first pair; the
             // middle pair still bends the path.
             Replace(d / "bezier.desc", "Bezier2={ 0, 0, 150, -60, 300, 0 }",
                     "Bezier2={ 0, 0, 150, -60, 0, 0 }");
         },
         "ends where it starts"},
        {"a path outside its file",
         [](const fs::path& d)
         { Replace(d / "reactions.desc", "<Reaction>", "Bezier1={ 0, 0, 1, 1 }\n<Reaction>"); },
         "belong in bezier.desc"},
        {"an alchemy level file without its entry",
         [](const fs::path& d)
         { fs::copy(d / "levels/alchemy004.lvl", d / "levels/alchemy007.lvl"); },
         "alchemy007.lvl"},
        {"an entry without its level file",
         [](const fs::path& d) { fs::remove(d / "levels/alchemy004.lvl"); }, "alchemy004.lvl"},
        {"a tutorial step of an unknown element",
         [](const fs::path& d)
         { Replace(d / "levels/alchemy004.lvl", "{ alchemy, water,", "{ alchemy, vapour,"); },
         "alchemy004.lvl Tutorial2 names the unknown element \"vapour\""},
        {"a tutorial step of no element",
         [](const fs::path& d)
         { Replace(d / "levels/alchemy004.lvl", "{ alchemy, fire,", "{ alchemy, none,"); },
         "alchemy004.lvl Tutorial1 names no element"},
        {"a missing background",
         [](const fs::path& d)
         {
             // The whole level gives way to this one line, scrambled like the other files the game
             // reads.
             ASSERT_TRUE(WriteFileBytes(d / "levels/alchemy004.lvl",
                                        ContentBuilder::ScrambleNarrow("Background=gone.jpg\n")));
         },
         "gone.jpg"},
    };
    Testing::DataCopy copy(Copy(), Built());
    for (const Damage& damage : damages)
    {
        SCOPED_TRACE(damage.name);
        // Undoes the previous damage first: the removed alchemy004.lvl comes back before the
        // tutorial damages edit it, and the added alchemy007.lvl goes.
        copy.Restore();
        damage.apply(Copy());
        error.clear();
        EXPECT_FALSE(CheckAlchemyData(DataFolder(Copy()), error));
        // Failing is not enough: the message must show that this damage was the cause.
        EXPECT_NE(error.find(damage.message), std::string::npos) << error;
    }
}

TEST_F(AlchemyContentTest, TheFixedNamesHoldTheAlchemySkeletonsAnimations)
{
    const std::vector<FixedName>& names = DataCheck::FixedNames();
    for (const char* animation : {"idle", "interscene", "reaction_start", "mapfx"})
    {
        // Kind, file and item must all match in one entry; the same animation name listed for
        // another skeleton does not count.
        EXPECT_TRUE(std::any_of(names.begin(), names.end(),
                                [&](const FixedName& name)
                                {
                                    return name.kind == FixedName::Kind::Animation &&
                                           name.file == "alchemy_elements" &&
                                           name.item == animation;
                                }))
            << animation;
    }
    // A plain copy is enough, as nothing is restored here: the second damage is laid over the
    // first.
    Testing::CopyData(Copy(), Built());
    std::string error;
    ASSERT_TRUE(DataCheck::Run(Copy(), error)) << error;
    Replace(Copy() / "animations/alchemy_elements.json", "\"mapfx\"", "\"map_fx\"", false);
    EXPECT_FALSE(DataCheck::CheckFixedNames(Copy(), error));
    EXPECT_NE(error.find("mapfx of alchemy_elements"), std::string::npos) << error;
    // Now the skeleton itself leaves the list in game.ani, and the message must name the skeleton,
    // although mapfx is still renamed.
    Replace(Copy() / "game.ani", ", alchemy_elements }", " }");
    EXPECT_FALSE(DataCheck::CheckFixedNames(Copy(), error));
    EXPECT_NE(error.find("skeleton alchemy_elements"), std::string::npos) << error;
}

TEST_F(AlchemyContentTest, TheFirstAlchemyLevelLoadsAsTheFieldNeedsIt)
{
    const DataFolder data(Built());
    // Elements go in first, through a loader of their own; the files after them refer to elements
    // by name.
    AlchemyData::LoadElementsText(data.Text("elements.desc", true));
    for (const char* file : {"reactions.desc", "alchemylevels.desc", "bezier.desc"})
    {
        AlchemyData::LoadText(data.Text(file, true));
    }
    // Only the sizes are compared here. Order is compared further down, for the four base
    // elements.
    EXPECT_EQ(AlchemyData::ElementCount(), AlchemyElementNames().size())
        << "the skeleton's table and the element list agree";
    EXPECT_GE(AlchemyData::Paths().size(), 5u);
    const AlchemyLevel* level = AlchemyData::FindLevel("alchemy004.lvl");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Number, 4);
    ASSERT_EQ(level->Tasks.size(), 2u);
    // The name must be in the element list, as the result is dereferenced at once.
    const auto id = [](const char* name) { return AlchemyData::FindElementByName(name)->Id; };
    // Each base element at its own place, the four of them at a glance.
    for (int32_t base = 1; base <= 4; ++base)
    {
        // Ids serve as indices into the skeleton's table, and the base elements hold ids 1 to 4,
        // so index 0 is none of them.
        EXPECT_EQ(AlchemyData::GetElementName(base), AlchemyElementNames()[base]);
    }
    // The last argument is the level number the lookup is made for: a reaction that unlocks later
    // gives null, as lava with water does at 4.
    const AlchemyReaction* first = AlchemyData::FindReaction(id("water"), id("fire"), 4);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Result, id("steam")) << "the pair written twice keeps its first result";
    EXPECT_EQ(AlchemyData::FindReaction(id("lava"), id("water"), 4), nullptr)
        << "locked on the first alchemy level";
    // A number as high as 10000 lets the lookup reach a reaction whose unlock level lies above the
    // hidden threshold.
    const AlchemyReaction* hidden = AlchemyData::FindReaction(id("dust"), id("fire"), 10000);
    ASSERT_NE(hidden, nullptr);
    EXPECT_GT(hidden->UnlockLevel, AlchemyData::kHiddenUnlockLevel);
    // The second task starts from a compound, fed as its two ingredients.
    const AlchemyTask& second = level->Tasks[1];
    EXPECT_EQ(second.StartElements.front(), id("steam"));
    std::vector<int32_t> recipe;
    AlchemyData::ExpandRecipe(second.FinalElement, recipe);
    EXPECT_EQ(recipe.size(), 3u) << "rain is three reactions from the base elements";
    // A dead end: mud from the first task's water and earth reacts with nothing left there.
    for (const char* other : {"fire", "air", "mud"})
    {
        EXPECT_EQ(AlchemyData::FindReaction(id("mud"), id(other), 4), nullptr) << other;
    }
    EXPECT_EQ(AlchemyData::FindReaction(id("fire"), id("air"), 4), nullptr);
}

} // namespace
} // namespace Content
