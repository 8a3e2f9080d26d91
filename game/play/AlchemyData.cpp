/*
 * Loads the alchemy content from description text and answers lookups on it from four lists held
 * in this unit. Elements have to be loaded first, because reactions and levels refer to them by
 * name and each name is turned into an id while parsing; an unknown name drops the reaction, task
 * or start element that uses it. Reactions stay sorted by a key built from both ingredient ids, so
 * a pair is found by binary search whichever way round it is given. Loading more files adds to the
 * same lists until Clear empties them.
 */
#include "game/play/AlchemyData.h"

#include "Engine/Core/StringUtils.h"
#include "Engine/Desc/DescNode.h"
#include "game/board/NameSortedList.h"
#include "game/play/AlchemyLevel.h"
#include "game/values/DescFile.h"
#include "game/values/LevelId.h"

#include <algorithm>

// Not owned here: Clear sets it to null and frees levels only through the level list.
AlchemyLevel* AlchemyData::CurrentLevel = nullptr;

namespace
{

constexpr int32_t kFirstCompound = 5;

NameSortedList<AlchemyElementInfo> ElementTable;
// Sorted by Key with one entry per key; ParseReaction keeps it so and LowerBoundReaction depends
// on it. An insertion can move the entries, so a pointer from FindReaction holds only until more
// data is loaded.
std::vector<AlchemyReaction> ReactionList;
// Held by pointer so that a level's address survives growth of the list; what FindLevel returns
// stays valid until Clear.
std::vector<std::unique_ptr<AlchemyLevel>> LevelList;
std::vector<std::vector<Engine::Point>> PathList;

// Ids 1 to 4; 0 is left out because it stands for no element.
bool IsBaseElement(int32_t id)
{
    return id > 0 && id < kFirstCompound;
}

// The id of the name, or none.
bool ElementId(const std::string& name, int32_t& id)
{
    const AlchemyElementInfo* element = AlchemyData::FindElementByName(name);
    if (element == nullptr)
    {
        return false;
    }
    id = element->Id;
    return true;
}

// The ids of the names the table knows, in order; with `known` the positions of those kept.
std::vector<int32_t> KnownIds(const std::vector<std::string>& names, std::vector<size_t>* known)
{
    std::vector<int32_t> ids;
    for (size_t i = 0; i < names.size(); ++i)
    {
        int32_t id = 0;
        if (ElementId(names[i], id))
        {
            ids.push_back(id);
            if (known != nullptr)
            {
                // The position in `names`, not in `ids`: when only the first of three names is
                // unknown, `known` receives 1 and 2.
                known->push_back(i);
            }
        }
    }
    return ids;
}

// "Bezier" + 1, 2, ... until the first key that is missing or gives no point.
void ReadPaths(const Engine::DescNode& document)
{
    // Numbering starts at 1 again for each file, while the paths are added after those of earlier
    // files. A gap ends the reading: with the keys 1, 2 and 4 present, the last is not read.
    for (int n = 1;; ++n)
    {
        const std::string* value = document.FindValue("Bezier" + std::to_string(n));
        std::vector<Engine::Point> points;
        if (value == nullptr || !Engine::DescNode::ParsePointList(*value, points) || points.empty())
        {
            return;
        }
        PathList.push_back(std::move(points));
    }
}

// `onPath` holds the elements being expanded further up, so a cycle in the data ends.
void Expand(int32_t element, std::vector<int32_t>& out, std::vector<int32_t>& onPath)
{
    // The list is in key order, so an element with several recipes is expanded through the one
    // with the lowest key.
    const auto reaction =
        std::find_if(ReactionList.begin(), ReactionList.end(),
                     [&](const AlchemyReaction& r) { return r.Result == element; });
    if (reaction == ReactionList.end() ||
        std::find(onPath.begin(), onPath.end(), element) != onPath.end())
    {
        return;
    }
    onPath.push_back(element);
    const int32_t key = reaction->Key;
    // Undoes ReactionKey: 3007 gives 3007 / 1000 = 3 and 3007 % 1000 = 7.
    for (const int32_t ingredient : {key / AlchemyData::kKeyBase, key % AlchemyData::kKeyBase})
    {
        if (ingredient != 0 && !IsBaseElement(ingredient))
        {
            Expand(ingredient, out, onPath);
        }
    }
    // Leaving the path lets another branch expand the element again, so an ingredient needed twice
    // has its keys listed twice.
    onPath.pop_back();
    // Added after the keys of its ingredients. If 1 and 2 make 5, and 1 and 5 make 6, expanding 6
    // gives 1002 and then 1005.
    out.push_back(key);
}

} // namespace

// The smaller id goes in front, so the order of the arguments does not matter: (7, 3) and (3, 7)
// both give 3 * 1000 + 7 = 3007.
int32_t AlchemyData::ReactionKey(int32_t a, int32_t b)
{
    return std::min(a, b) * kKeyBase + std::max(a, b);
}

void AlchemyData::LoadElements(const std::string& fileName)
{
    LoadElementsText(ReadScrambledText(fileName));
}

void AlchemyData::LoadElementsText(std::string text)
{
    Engine::FlattenWhitespace(text);
    std::vector<std::string> names;
    Engine::DescNode(text).GetStringList("Elements", names);
    // Ids run from 0 to 42 at the most. The name at place 0 gets id 0, which FindElement and
    // FindReaction treat as no element.
    for (size_t i = 0; i < names.size() && i < kMaxElements; ++i)
    {
        AddElement(static_cast<int32_t>(i), names[i]);
    }
}

void AlchemyData::AddElement(int32_t id, const std::string& name)
{
    // A repeated name still uses up its place in the list, so the ids of later names do not shift.
    if (ElementTable.Find(name) != nullptr)
    {
        return;
    }
    auto element = std::make_unique<AlchemyElementInfo>();
    element->Id = id;
    element->Name = name;
    ElementTable.Insert(std::move(element));
}

std::string AlchemyData::GetElementName(int32_t id)
{
    const AlchemyElementInfo* element = FindElement(id);
    return element != nullptr ? element->Name : std::string();
}

const AlchemyElementInfo* AlchemyData::FindElement(int32_t id)
{
    if (id == 0)
    {
        return nullptr;
    }
    // The table is ordered by name, so an id is found by testing elements, not by binary search.
    return ElementTable.FindFirst([id](const AlchemyElementInfo& element)
                                  { return element.Id == id; });
}

const AlchemyElementInfo* AlchemyData::FindElementByName(const std::string& name)
{
    return name.empty() ? nullptr : ElementTable.Find(name);
}

int32_t AlchemyData::FindElementId(const std::string& name)
{
    const AlchemyElementInfo* element = FindElementByName(name);
    return element != nullptr ? element->Id : 0;
}

void AlchemyData::LoadFile(const std::string& fileName)
{
    LoadText(ReadScrambledText(fileName));
}

void AlchemyData::LoadText(const std::string& text)
{
    Engine::DescNode document(text);
    Engine::ForEachBlock(document,
                         [](const std::string& tag, const Engine::DescNode& block)
                         {
                             if (tag == "<Reaction>")
                             {
                                 ParseReaction(block);
                             }
                             else if (tag == "<AlchemyLevel>")
                             {
                                 ParseLevel(block);
                             }
                         });
    ReadPaths(document);
}

void AlchemyData::ParseReaction(const Engine::DescNode& block)
{
    std::string result;
    std::vector<std::string> chain;
    AlchemyReaction reaction;
    block.GetString("Element", result);
    block.GetStringList("Chain", chain);
    block.GetInt("UnlockLevel", reaction.UnlockLevel);
    int32_t a = 0;
    int32_t b = 0;
    // Only the first two names of the chain count. The result and both ingredients must already be
    // in the element table, or the whole reaction is skipped.
    if (chain.size() < 2 || !ElementId(result, reaction.Result) || !ElementId(chain[0], a) ||
        !ElementId(chain[1], b))
    {
        return;
    }
    reaction.Key = ReactionKey(a, b);
    const auto at = LowerBoundReaction(reaction.Key);
    // The first definition of a pair wins, across all files.
    if (at != ReactionList.end() && at->Key == reaction.Key)
    {
        return;
    }
    ReactionList.insert(at, reaction);
}

void AlchemyData::ParseLevel(const Engine::DescNode& block)
{
    auto level = std::make_unique<AlchemyLevel>();
    block.GetString("Level", level->Name);
    level->Number = LevelId::FromName(level->Name).number;
    std::vector<std::string> finals;
    block.GetStringList("FinalElements", finals);
    // Keys count tasks and start elements as the file does, so an unknown name skips only itself.
    for (size_t i = 1; i <= finals.size(); ++i)
    {
        AlchemyTask task;
        if (!ElementId(finals[i - 1], task.FinalElement))
        {
            continue;
        }
        std::vector<std::string> starts;
        block.GetStringList("StartElements" + std::to_string(i), starts);
        std::vector<size_t> kept;
        task.StartElements = KnownIds(starts, &kept);
        level->Tasks.push_back(std::move(task));
        std::vector<std::vector<int32_t>> lists;
        for (const size_t j : kept)
        {
            std::vector<int32_t> counts;
            // The key joins the file's numbers of the task and the start element, both counted
            // from 1. If the first of two start elements is unknown, `kept` holds just 1, so task
            // 1 reads "BaseElements12" and stores it as its first list.
            block.GetIntList("BaseElements" + std::to_string(i) + std::to_string(j + 1), counts);
            lists.push_back(std::move(counts));
        }
        // The index is that of the task just added, not i - 1: a skipped final element makes the
        // two differ.
        level->SetBaseElements(level->Tasks.size() - 1, lists);
    }
    LevelList.push_back(std::move(level));
}

const AlchemyReaction* AlchemyData::FindReaction(int32_t a, int32_t b, int32_t levelNumber)
{
    if (a == 0 || b == 0)
    {
        return nullptr;
    }
    const AlchemyReaction* reaction = FindReactionByKey(ReactionKey(a, b));
    // The unlock level is inclusive: a reaction with 12 is not returned for level 11 but is for
    // level 12.
    return reaction != nullptr && levelNumber >= reaction->UnlockLevel ? reaction : nullptr;
}

std::vector<AlchemyReaction>::const_iterator AlchemyData::LowerBoundReaction(int32_t key)
{
    return std::lower_bound(ReactionList.cbegin(), ReactionList.cend(), key,
                            [](const AlchemyReaction& reaction, int32_t value)
                            { return reaction.Key < value; });
}

const AlchemyReaction* AlchemyData::FindReactionByKey(int32_t key)
{
    const auto at = LowerBoundReaction(key);
    return at != ReactionList.cend() && at->Key == key ? &*at : nullptr;
}

AlchemyLevel* AlchemyData::FindLevel(const std::string& name)
{
    // Levels stand in load order and repeated names are not rejected, so the first one loaded is
    // found.
    for (const std::unique_ptr<AlchemyLevel>& level : LevelList)
    {
        if (level->Name == name)
        {
            return level.get();
        }
    }
    return nullptr;
}

// Unlock levels are not checked, so the recipe can contain reactions that FindReaction would still
// refuse.
void AlchemyData::ExpandRecipe(int32_t element, std::vector<int32_t>& out)
{
    std::vector<int32_t> onPath;
    Expand(element, out, onPath);
}

void AlchemyData::Clear()
{
    ElementTable.Clear();
    // Swapping with an empty temporary releases the memory too; clear() would keep the capacity.
    std::vector<AlchemyReaction>().swap(ReactionList);
    for (const std::unique_ptr<AlchemyLevel>& level : LevelList)
    {
        for (AlchemyTask& task : level->Tasks)
        {
            task.Clear();
        }
    }
    std::vector<std::unique_ptr<AlchemyLevel>>().swap(LevelList);
    std::vector<std::vector<Engine::Point>>().swap(PathList);
    // The levels are freed by now, so a pointer to one of them must not remain.
    CurrentLevel = nullptr;
}

const std::vector<AlchemyReaction>& AlchemyData::Reactions()
{
    return ReactionList;
}

const std::vector<std::unique_ptr<AlchemyLevel>>& AlchemyData::Levels()
{
    return LevelList;
}

const std::vector<std::vector<Engine::Point>>& AlchemyData::Paths()
{
    return PathList;
}

size_t AlchemyData::ElementCount()
{
    return ElementTable.Count();
}
