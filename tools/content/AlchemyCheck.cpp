/*
 * Loads the alchemy files into the game's own AlchemyData tables and holds the data against them,
 * stopping at the first fault. ReadElements has to come first, since the later steps look names
 * and reactions up in those tables. CheckLevels goes from each entry to its file and gathers the
 * names; CheckLevelFiles then goes from each file back to its entry. The tables outlive the
 * checker object, so its destructor empties them.
 */
#include "AlchemyCheck.h"

#include "Engine/Core/StringUtils.h"
#include "Engine/Desc/DescBlocks.h"
#include "Engine/Desc/DescNode.h"
#include "Engine/Files/TextCodec.h"
#include "Engine/Strings/StringTable.h"
#include "game/play/AlchemyData.h"
#include "game/play/AlchemyLevel.h"
#include "game/values/LevelId.h"

#include <json/json.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <vector>

namespace Content
{

namespace
{

constexpr const char* kElements = "elements.desc";
constexpr const char* kReactions = "reactions.desc";
constexpr const char* kLevels = "alchemylevels.desc";
constexpr const char* kPaths = "bezier.desc";
// Reactions are looked for in all three files, not just in the one named after them, so each is
// loaded and each is scanned by CheckReactions.
constexpr const char* kDataFiles[] = {kReactions, kLevels, kPaths};
constexpr const char* kSkeleton = "alchemy_elements";
constexpr const char* kTexts = "alchemy.txt";
constexpr const char* kLevelPrefix = "alchemy";
// The base elements have the ids 1 to 4, since id 0 is none. Base element n therefore has its
// count at place n - 1 of a BaseElements list.
constexpr size_t kBaseElements = 4;
constexpr size_t kMaxTasks = 4;
constexpr size_t kMaxStartElements = 9;
constexpr int kPathCount = 5;

// Returns false so that a check can return it directly or put it to the right of ||, where it runs
// only when the test on the left has failed.
bool Fail(std::string& error, const std::string& why)
{
    error = why;
    return false;
}

bool IsBase(int32_t id)
{
    return id >= 1 && id <= static_cast<int32_t>(kBaseElements);
}

// Made for a single run: levels_ is never emptied, so a second run on the same object would still
// hold the names of the first.
class AlchemyCheck
{
public:
    AlchemyCheck(const DataFolder& data, std::string& error) : data_(data), error_(error) {}
    // Runs on failure as well, so elements, reactions and texts do not carry over into whatever
    // the process does next with the same tables.
    ~AlchemyCheck()
    {
        AlchemyData::Clear();
        Engine::StringTable::Clear();
    }
    // A copy's destructor would empty the shared tables while the other object still reads them.
    AlchemyCheck(const AlchemyCheck&) = delete;
    AlchemyCheck& operator=(const AlchemyCheck&) = delete;

    bool Run()
    {
        // The && chain ends at the first step that fails, which keeps a later step from writing
        // over its message.
        return ReadElements() && CheckElementAssets() && CheckReactions() && CheckLevels() &&
               CheckLevelFiles() && CheckPaths();
    }

private:
    // The game reads the list as one line, so a comment would cut off the rest.
    bool ReadElements()
    {
        const std::string text = data_.Text(kElements, true);
        if (text.find("//") != std::string::npos)
        {
            return Fail(error_, std::string(kElements) + " must hold no comment");
        }
        // The text is flattened in place, so this works on a copy; LoadElementsText below gets the
        // text as it was read.
        std::string flat = text;
        Engine::FlattenWhitespace(flat);
        Engine::DescNode(flat).GetStringList("Elements", names_);
        // The list counts none as well, so more than four names means at least none and the four
        // base elements. The test also guards names_[0] below, which an empty list would not have.
        if (names_.size() <= kBaseElements || names_.size() > AlchemyData::kMaxElements)
        {
            return Fail(error_, std::string(kElements) + " must list none, the four base "
                                                         "elements and at most 38 more");
        }
        // A set drops repeats: if it is smaller than the list, some name stands there twice, and a
        // lookup by name could not tell the two apart.
        const std::set<std::string> unique(names_.begin(), names_.end());
        if (names_[0] != "none" || unique.size() != names_.size() || unique.count("") != 0)
        {
            return Fail(error_, std::string(kElements) +
                                    " must start with none and name each element once");
        }
        AlchemyData::LoadElementsText(text);
        for (const char* file : kDataFiles)
        {
            AlchemyData::LoadText(data_.Text(file, true));
        }
        return true;
    }

    // Needs the tables that ReadElements fills. The entry none is part of the list too, so a
    // caller that must have a real element has to test the id as well, as CheckTutorialElements
    // does.
    bool Known(const std::string& name, const std::string& where)
    {
        return AlchemyData::FindElementByName(name) != nullptr ||
               Fail(error_, where + " names the unknown element \"" + name + "\"");
    }

    // Joins ae_ and the element's name into one key and looks for it in three places: for fire,
    // the skin ae_fire, the atlas region Alchemy_Field/elements/ae_fire and the text ae_fire.
    bool CheckElementAssets()
    {
        Json::Value json;
        std::istringstream in(data_.Text(std::string(kSkeleton) + ".json", false));
        Json::CharReaderBuilder reader;
        std::string ignored;
        // Unreadable JSON and JSON that is no object get the same message as a missing file. The
        // object test has to pass before a member is asked for by name, which JsonCpp does not
        // allow on an array or a string.
        if (!Json::parseFromStream(reader, in, &json, &ignored) || !json.isObject())
        {
            return Fail(error_, std::string(kSkeleton) + ".json is missing from the data");
        }
        const std::string atlas = data_.Text(std::string(kSkeleton) + ".atlas", false);
        std::u16string texts;
        const std::string bytes = data_.Text(kTexts, false);
        // Emptied first, so that a text file that cannot be decoded shows up as a missing name
        // instead of being covered by texts loaded earlier.
        Engine::StringTable::Clear();
        if (Engine::DecodeWideText(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                                   texts, false))
        {
            Engine::StringTable::LoadText(texts);
        }
        // Starts at 1 because none at place 0 needs no skin, picture or name.
        for (size_t id = 1; id < names_.size(); ++id)
        {
            const std::string key = "ae_" + names_[id];
            if (!json["skins"].isMember(key))
            {
                return Fail(error_, "skin " + key + " of " + kSkeleton + " is missing");
            }
            // The line breaks on both sides make this match a whole line; without them ae_rain
            // would also be found inside a longer name such as ae_rainbow.
            if (atlas.find("\nAlchemy_Field/elements/" + key + "\n") == std::string::npos)
            {
                return Fail(error_, "picture Alchemy_Field/elements/" + key + " is missing");
            }
            if (Engine::StringTable::GetOrEmpty(key).empty())
            {
                return Fail(error_, "text " + key + " of " + kTexts + " is missing");
            }
        }
        for (const char* key : {"alchemy_log", "alchemy_new_element", "alchemy_task_complete"})
        {
            if (Engine::StringTable::GetOrEmpty(key).empty())
            {
                return Fail(error_, std::string("text ") + key + " of " + kTexts + " is missing");
            }
        }
        return true;
    }

    bool CheckReactions()
    {
        bool ok = true;
        for (const char* file : kDataFiles)
        {
            const Engine::DescNode document(data_.Text(file, true));
            Engine::ForEachBlock(document, "<Reaction>",
                                 [&](const Engine::DescNode& block)
                                 {
                                     std::string result;
                                     std::vector<std::string> chain;
                                     block.GetString("Element", result);
                                     block.GetStringList("Chain", chain);
                                     const std::string where = std::string("a reaction of ") + file;
                                     // With ok in front, the blocks after a fault are passed over
                                     // and the first message stays. The size test stands before
                                     // chain[0] and chain[1], which a shorter list would not have.
                                     ok = ok && Known(result, where) &&
                                          (chain.size() == 2 ||
                                           Fail(error_, where + " needs two ingredients")) &&
                                          Known(chain[0], where) && Known(chain[1], where);
                                 });
        }
        return ok;
    }

    bool CheckLevels()
    {
        bool ok = true;
        const Engine::DescNode document(data_.Text(kLevels, true));
        Engine::ForEachBlock(document, "<AlchemyLevel>",
                             [&](const Engine::DescNode& block) { ok = ok && CheckLevel(block); });
        return ok;
    }

    bool CheckLevel(const Engine::DescNode& block)
    {
        std::string name;
        block.GetString("Level", name);
        const LevelId id = LevelId::FromName(name);
        // Writing the id back as a file name and comparing catches a name that parses but is spelt
        // differently from what the game would write, for example with too few digits.
        if (id.kind != LevelKind::Alchemy || name != LevelId::ToFileName(id))
        {
            return Fail(error_, "alchemy level \"" + name + "\" is not named alchemy + 3 digits");
        }
        if (!data_.Has(name))
        {
            return Fail(error_, "level file " + name + " of " + kLevels + " is missing");
        }
        levels_.insert(name);
        std::vector<std::string> finals;
        block.GetStringList("FinalElements", finals);
        if (finals.empty() || finals.size() > kMaxTasks)
        {
            return Fail(error_, name + " must have one to four tasks");
        }
        // Tasks count from 1 in the data but from 0 in the list: task 2 takes finals[1] and reads
        // StartElements2.
        for (size_t i = 1; i <= finals.size(); ++i)
        {
            if (!CheckTask(block, name + " task " + std::to_string(i), i, finals[i - 1], id.number))
            {
                return false;
            }
        }
        return true;
    }

    bool CheckTask(const Engine::DescNode& block, const std::string& where, size_t task,
                   const std::string& final, int32_t level)
    {
        std::vector<std::string> starts;
        block.GetStringList("StartElements" + std::to_string(task), starts);
        if (!Known(final, where))
        {
            return false;
        }
        if (starts.empty() || starts.size() > kMaxStartElements)
        {
            return Fail(error_, where + " must start with one to nine elements");
        }
        // Holds kinds of element, not pieces: a start element listed twice goes in once.
        std::set<int32_t> reached;
        for (size_t j = 1; j <= starts.size(); ++j)
        {
            std::vector<int32_t> counts;
            // The two numbers are joined with nothing between them: task 2, start 3 reads
            // BaseElements23. The limits of four tasks and nine starts keep both to one digit, so
            // no two pairs share a key.
            const std::string key = "BaseElements" + std::to_string(task) + std::to_string(j);
            if (!Known(starts[j - 1], where))
            {
                return false;
            }
            if (!block.GetIntList(key, counts))
            {
                return Fail(error_, where + " lacks " + key);
            }
            // Known has just found this name, so the lookup gives an element and its Id can be
            // read.
            const int32_t start = AlchemyData::FindElementByName(starts[j - 1])->Id;
            if (!CheckCounts(counts, start, where + " " + key))
            {
                return false;
            }
            reached.insert(start);
        }
        // Extends the set in place. A goal that is itself among the start elements counts as
        // reached without any reaction.
        Close(reached, level);
        const int32_t goal = AlchemyData::FindElementByName(final)->Id;
        return reached.count(goal) != 0 ||
               Fail(error_, where + ": " + final + " cannot be made on its level");
    }

    // A base start element flies in once, as itself; a compound one as the base elements named.
    bool CheckCounts(const std::vector<int32_t>& counts, int32_t start, const std::string& where)
    {
        if (counts.size() != kBaseElements ||
            std::any_of(counts.begin(), counts.end(), [](int32_t c) { return c < 0; }))
        {
            return Fail(error_, where + " must give four counts of at least 0");
        }
        const auto nonZero =
            std::count_if(counts.begin(), counts.end(), [](int32_t count) { return count != 0; });
        // For start 3 the element's own count is counts[2]: 0, 0, 1, 0 passes, while 0, 1, 0, 0
        // and 0, 1, 1, 0 fail. The size test above keeps the index in range.
        if (IsBase(start) && (nonZero != 1 || counts[static_cast<size_t>(start - 1)] == 0))
        {
            return Fail(error_, where + " must count only the base element itself");
        }
        return nonZero != 0 || Fail(error_, where + " feeds nothing");
    }

    // Everything the elements can make on the level, however often each is used.
    static void Close(std::set<int32_t>& reached, int32_t level)
    {
        // Repeats until a whole pass adds nothing. If 1 and 2 make 5, the first pass adds 5 and
        // the second tries 5 with 1, with 2 and with itself. The set only grows and there are
        // finitely many elements, so the loop ends.
        for (bool grew = true; grew;)
        {
            grew = false;
            // A copy, because inserting into the set while walking it would mix new elements into
            // the running pass; they wait for the next one.
            const std::vector<int32_t> now(reached.begin(), reached.end());
            for (const int32_t a : now)
            {
                for (const int32_t b : now)
                {
                    const AlchemyReaction* reaction = AlchemyData::FindReaction(a, b, level);
                    // The insert stands to the left of ||, so it runs for every pair. The other
                    // way round, a pass would add one element and skip the rest.
                    grew = (reaction != nullptr && reached.insert(reaction->Result).second) || grew;
                }
            }
        }
    }

    bool CheckLevelFiles()
    {
        for (const std::string& file : data_.NamesLike(kLevelPrefix, ".lvl"))
        {
            if (levels_.count(file) == 0)
            {
                return Fail(error_, file + " has no entry in " + kLevels);
            }
            std::string background;
            // A level need not name a background; the picture is looked for only if the entry is
            // there.
            if (Engine::DescNode(data_.Text(file, true)).GetString("Background", background) &&
                !data_.Has(background))
            {
                return Fail(error_, "background " + background + " of " + file + " is missing");
            }
            if (!CheckTutorialElements(file))
            {
                return false;
            }
        }
        return true;
    }

    // An "alchemy" step whose element is unknown (or none) would take no piece and hold the
    // field for good.
    bool CheckTutorialElements(const std::string& file)
    {
        bool ok = true;
        const Engine::DescNode document(data_.Text(file, true));
        ForEachBlock(document, "<Tutorial>",
                     [&](const Engine::DescNode& tutorial)
                     {
                         std::vector<std::string> words;
                         // Steps count up from Tutorial1, and the first missing or empty one ends
                         // the list.
                         for (int n = 1;
                              ok && tutorial.GetStringList("Tutorial" + std::to_string(n), words) &&
                              !words.empty();
                              ++n)
                         {
                             const std::string where = file + " Tutorial" + std::to_string(n);
                             if (words.front() != "alchemy")
                             {
                                 continue;
                             }
                             // A step that gives no element leaves the name empty. ReadElements
                             // lets no element have an empty name, so Known turns such a step
                             // down.
                             const std::string name = words.size() > 1 ? words[1] : "";
                             ok = Known(name, where) &&
                                  (AlchemyData::FindElementByName(name)->Id != 0 ||
                                   Fail(error_, where + " names no element"));
                         }
                     });
        return ok;
    }

    // Each path runs between two distinct points; the field bends them to its own ends.
    bool CheckPaths()
    {
        // All three files are loaded into the same tables, so paths in another file would stand
        // beside the ones checked below. The key of the first path is enough to tell.
        for (const char* file : {kReactions, kLevels})
        {
            const Engine::DescNode document(data_.Text(file, true));
            if (document.FindValue("Bezier1") != nullptr)
            {
                return Fail(error_, std::string("the paths belong in ") + kPaths + ", not " + file);
            }
        }
        const Engine::DescNode document(data_.Text(kPaths, true));
        for (int n = 1; n <= kPathCount; ++n)
        {
            const std::string key = "Bezier" + std::to_string(n);
            std::vector<Engine::Point> points;
            const std::string* value = document.FindValue(key);
            // The null test has to come before the value is parsed, and two points are the least
            // that have a separate start and end for the comparison below.
            if (value == nullptr || !Engine::DescNode::ParsePointList(*value, points) ||
                points.size() < 2)
            {
                return Fail(error_, key + " of " + kPaths + " is missing");
            }
            if (points.front().x == points.back().x && points.front().y == points.back().y)
            {
                return Fail(error_, key + " of " + kPaths + " ends where it starts");
            }
        }
        return true;
    }

    // Both references belong to the caller and must outlive the checker.
    const DataFolder& data_;
    std::string& error_;
    // In file order with none first, so a name's place is taken as its element's id.
    std::vector<std::string> names_;
    // Filled by CheckLevel with each name that has both an entry and a file, and read by
    // CheckLevelFiles to find files without an entry.
    std::set<std::string> levels_;
};

} // namespace

// The checker lives for this call only, so the shared tables are empty again by the time the
// caller has the result. On success the error string is left as it was.
bool CheckAlchemyData(const DataFolder& data, std::string& error)
{
    AlchemyCheck check(data, error);
    return check.Run();
}

} // namespace Content
