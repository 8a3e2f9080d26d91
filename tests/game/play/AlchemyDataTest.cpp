/*
 * Checks how the alchemy description files turn into elements, reactions, levels and flight paths,
 * and how these are looked up. Elements are loaded first and get their ids from their place in the
 * list; reactions and levels name elements, so they resolve only against elements already known. A
 * reaction is found by a key made of its two ids, which recipes also list. The data is static in
 * AlchemyData, which is why some tests clear it before loading files of their own.
 */
#include "game/play/AlchemyTestSupport.h"

#include "game/play/AlchemyLevel.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

using namespace AlchemyTesting;

// The result of the reaction found, or -1 for none.
int32_t Found(int32_t a, int32_t b, int32_t level)
{
    // The result is an element id, and ids start at 0, so -1 cannot be mistaken for one.
    const AlchemyReaction* reaction = AlchemyData::FindReaction(a, b, level);
    return reaction != nullptr ? reaction->Result : -1;
}

TEST_F(AlchemyDataTest, FindsReactionsByThePairAndTheLevel)
{
    LoadAll();
    struct Case
    {
        const char* what;
        int32_t a;
        int32_t b;
        int32_t level;
        int32_t result;
    };
    // A key is the smaller id times 1000 plus the larger, so Fire (1) and Water (2) give 1002 in
    // either order. The two cases without an element pass 1002 itself as the other id: 0 * 1000 +
    // 1002 would hit the key of Fire and Water, so an id of 0 has to be refused before the key is
    // built. Air with Earth has unlock level 5, so level 4 finds nothing and 5 does.
    const Case cases[] = {
        {"the first definition of a pair", Fire, Water, 4, Steam},
        {"either order of the pair", Water, Fire, 4, Steam},
        {"no unlock level: every level", Earth, Steam, 0, Mud},
        {"below the unlock level", Air, Earth, 4, -1},
        {"at the unlock level", Earth, Air, 5, Stone},
        {"above the unlock level", Air, Earth, 99, Stone},
        {"an element with itself", Stone, Stone, 0, Cloud},
        {"a hidden reaction still works", Fire, Earth, 10000, Lava},
        {"no element as the first", None, Fire * 1000 + Water, 99, -1},
        {"no element as the second", Fire * 1000 + Water, None, 99, -1},
        {"a pair without a reaction", Water, Earth, 99, -1},
        {"a chain naming an unknown element", Fire, Fire, 99, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Found(c.a, c.b, c.level), c.result);
    }
    // The three files add to one list; the pair the third repeats keeps its first result.
    EXPECT_EQ(AlchemyData::Reactions().size(), 7u);
    // The list is in ascending key order across the files it came from, not in the order of
    // loading.
    EXPECT_TRUE(std::is_sorted(AlchemyData::Reactions().begin(), AlchemyData::Reactions().end(),
                               [](const AlchemyReaction& x, const AlchemyReaction& y)
                               { return x.Key < y.Key; }));
}

TEST_F(AlchemyDataTest, ExpandsRecipesIngredientsFirst)
{
    LoadAll();
    struct Case
    {
        const char* what;
        int32_t element;
        std::vector<int32_t> keys;
    };
    // Cloud is Steam with Mud (5006). Steam needs 1002, and Mud is Earth with Steam (3005), which
    // needs its own 1002, so that key comes twice and each key follows those it depends on. Stone
    // with itself also makes Cloud, but only one reaction is followed. A recipe that leads back to
    // itself lists its key once and stops.
    const Case cases[] = {
        {"an ingredient once per use", Cloud, {1002, 1002, 3005, 5006}},
        {"one step", Steam, {1002}},
        {"a base element", Fire, {}},
        {"no element", None, {}},
        {"made by no reaction", Air, {}},
        {"a cycle ends", Sea, {1009}},
        {"the unlock level is not asked", Stone, {3004}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The 42 plays the part of keys gathered earlier; removing it leaves just what
        // ExpandRecipe added.
        std::vector<int32_t> keys = {42};
        AlchemyData::ExpandRecipe(c.element, keys);
        keys.erase(keys.begin());
        EXPECT_EQ(keys, c.keys) << "appended after what the list held";
    }
}

TEST_F(AlchemyDataTest, ElementsComeOverSeveralLinesWithTheirPlaceAsId)
{
    LoadAll();
    // The 11 includes "none" at id 0, so the valid ids run from 0 to 10 and 11 below is the first
    // one out of range.
    EXPECT_EQ(AlchemyData::ElementCount(), 11u) << "the repeated name keeps its first id";
    const std::vector<std::pair<int32_t, std::string>> names = {
        {None, ""}, {Fire, "fire"}, {Water, "water"}, {Air, "air"}, {Lava, "lava"}, {11, ""}};
    for (const auto& [id, name] : names)
    {
        EXPECT_EQ(AlchemyData::GetElementName(id), name) << id;
    }
    // The entry "none" can be found by name, yet GetElementName gives "" for its id.
    ASSERT_NE(AlchemyData::FindElementByName("none"), nullptr);
    EXPECT_EQ(AlchemyData::FindElementByName("none")->Id, None);
    EXPECT_EQ(AlchemyData::FindElementByName(""), nullptr);

    // The id by name, for steps that name an element; no element is 0.
    const std::vector<std::pair<std::string, int32_t>> ids = {
        {"fire", Fire}, {"lava", Lava}, {"none", None}, {"", None}, {"Fire", None}, {"gold", None}};
    for (const auto& [name, id] : ids)
    {
        EXPECT_EQ(AlchemyData::FindElementId(name), id) << name;
    }
}

TEST_F(AlchemyDataTest, OnlyTheFirst43NamesCountAndACommentEndsTheList)
{
    std::string list = "Elements={ none";
    // Together with "none" this makes 45 names, two more than are kept: ids 0 to 42 remain, so e42
    // is the last and e43 is dropped.
    for (int i = 1; i < 45; ++i)
    {
        list += ", e" + std::to_string(i);
    }
    PutData("elements.desc", list + " }\n");
    PutData("reactions.desc", "Elements={ a,\n// b\n c }\n");
    Engine::FileSystem::Init();
    AlchemyData::LoadElements("elements.desc");
    EXPECT_EQ(AlchemyData::ElementCount(), 43u);
    EXPECT_EQ(AlchemyData::GetElementName(42), "e42");
    EXPECT_EQ(AlchemyData::FindElementByName("e43"), nullptr);

    // Read as one line, so the comment cuts off the rest of the file.
    AlchemyData::Clear();
    AlchemyData::LoadElements("reactions.desc");
    // The comment takes the closing brace away too, yet the name before it still counts.
    EXPECT_NE(AlchemyData::FindElementByName("a"), nullptr);
    EXPECT_EQ(AlchemyData::FindElementByName("c"), nullptr);
}

TEST_F(AlchemyDataTest, LevelsReadTheirTasksByTheFilesNumbering)
{
    LoadAll();
    ASSERT_EQ(AlchemyData::Levels().size(), 2u);
    EXPECT_EQ(AlchemyData::FindLevel("alchemy005"), nullptr) << "the name holds .lvl";
    AlchemyLevel* level = AlchemyData::FindLevel("alchemy004.lvl");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Number, 4);
    EXPECT_EQ(AlchemyData::FindLevel("alchemy005.lvl")->Number, 5);

    // The unknown final element drops its task; the third keeps its own keys.
    ASSERT_EQ(level->Tasks.size(), 2u);
    EXPECT_EQ(level->Tasks[0].FinalElement, Cloud);
    EXPECT_EQ(level->Tasks[0].StartElements, (std::vector<int32_t>{Fire, Steam, Water}));
    EXPECT_EQ(level->Tasks[1].FinalElement, Stone);
    EXPECT_EQ(level->Tasks[1].StartElements, std::vector<int32_t>{Earth});

    struct Case
    {
        int32_t task;
        int32_t start;
        std::vector<int32_t> counts;
    };
    // Each answer has four counts, whatever the vector held before. A start past the last, a task
    // past the last and a negative task give four zeros.
    const Case cases[] = {
        {0, 0, {1, 0, 0, 0}}, {0, 1, {2, 3, 0, 0}}, {0, 2, {0, 4, 0, 0}},  {1, 0, {0, 0, 1, 0}},
        {0, 3, {0, 0, 0, 0}}, {2, 0, {0, 0, 0, 0}}, {-1, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        std::vector<int32_t> counts = {9};
        level->GetBaseElements(c.task, c.start, counts);
        EXPECT_EQ(counts, c.counts) << c.task << " " << c.start;
    }
    std::vector<int32_t> total;
    // The total adds up the starts of both tasks: 1 + 2 + 0 = 3 and 0 + 3 + 4 = 7 from the first,
    // and the 1 from the second.
    level->GetTotalBaseElements(total);
    EXPECT_EQ(total, (std::vector<int32_t>{3, 7, 1, 0}));

    // There are only two tasks, so index 7 is ignored. The equal total also shows that the vector
    // is overwritten, not added to.
    level->SetBaseElements(7, {{1, 1, 1, 1}});
    level->GetTotalBaseElements(total);
    EXPECT_EQ(total, (std::vector<int32_t>{3, 7, 1, 0})) << "a task past the last";
}

TEST_F(AlchemyDataTest, PathsStopAtTheFirstMissingKey)
{
    LoadAll();
    const std::vector<std::vector<Engine::Point>>& paths = AlchemyData::Paths();
    ASSERT_EQ(paths.size(), 3u) << "one from the reactions, two from the paths file";
    EXPECT_EQ(paths[0].size(), 2u);
    EXPECT_EQ(paths[1].size(), 3u);
    // Numbers are read in pairs as x and y, so a last one without a partner makes no point.
    ASSERT_EQ(paths[2].size(), 2u) << "an odd last number is dropped";
    EXPECT_FLOAT_EQ(paths[2][1].x, 3.0f);
    EXPECT_FLOAT_EQ(paths[2][1].y, 4.0f);

    AlchemyData::Clear();
    // Bezier2 is valid by itself, but the search counts up from 1 and ends at the first path
    // without points.
    PutData("bezier.desc", "Bezier1={ }\nBezier2={ 1, 1, 2, 2 }\n");
    Engine::FileSystem::Init();
    AlchemyData::LoadFile("bezier.desc");
    EXPECT_TRUE(AlchemyData::Paths().empty()) << "an empty first path ends the search";
}

TEST_F(AlchemyDataTest, MissingFilesAddNothing)
{
    AlchemyData::LoadElements("nothing.desc");
    AlchemyData::LoadFile("nothing.desc");
    EXPECT_EQ(AlchemyData::ElementCount(), 0u);
    EXPECT_TRUE(AlchemyData::Reactions().empty());
    EXPECT_TRUE(AlchemyData::Levels().empty());
    EXPECT_TRUE(AlchemyData::Paths().empty());
    // Reactions without elements name nothing known.
    AlchemyData::LoadFile("reactions.desc");
    // This is why LoadElements has to run before LoadFile: with no elements known, the names in
    // the reactions resolve to nothing and the reactions are dropped.
    EXPECT_TRUE(AlchemyData::Reactions().empty());
}

} // namespace
