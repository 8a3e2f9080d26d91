#pragma once
// The fixed content of the alchemy mode: the element table, the reactions between pairs of
// elements, the alchemy levels and the flight paths, read at start-up and read-only afterwards.

#include "Engine/Core/Geometry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{
class DescNode;
} // namespace Engine
class AlchemyLevel;

// An element's id is its place in the "Elements" list; 0 is no element, 1 to 4 the base elements.
struct AlchemyElementInfo
{
    int32_t Id = 0;
    std::string Name;
};

struct AlchemyReaction
{
    int32_t Result = 0;
    // min(a, b) x 1000 + max(a, b) of the two ingredient ids.
    int32_t Key = 0;
    // The lowest alchemy level number it works on; above 9999 its result is never discovered.
    int32_t UnlockLevel = 0;
};

class AlchemyData
{
public:
    // Ids stay below this, so that two ingredients make one key.
    static constexpr int32_t kKeyBase = 1000;
    // Reactions above it never count their result as discovered.
    static constexpr int32_t kHiddenUnlockLevel = 9999;

    // Only the first names of "Elements" count.
    static constexpr size_t kMaxElements = 43;

    static int32_t ReactionKey(int32_t a, int32_t b);
    // The "Elements" list of the file, read as one line (LF, CR and TAB turned into blanks, so
    // a "//" ends the rest), each name added with its place as its id.
    static void LoadElements(const std::string& fileName);
    static void LoadElementsText(std::string text);
    // A name already present keeps its first record.
    static void AddElement(int32_t id, const std::string& name);
    // Empty for 0 and for an id not in the table.
    static std::string GetElementName(int32_t id);
    // None for 0 and for an id not in the table.
    static const AlchemyElementInfo* FindElement(int32_t id);
    // Binary search on the name; none for an empty or unknown name.
    static const AlchemyElementInfo* FindElementByName(const std::string& name);
    // The id of the element of that name; 0 (no element) when none has it.
    static int32_t FindElementId(const std::string& name);

    // Reactions, levels and "Bezier" + n paths of one data file; a missing file adds nothing.
    static void LoadFile(const std::string& fileName);
    static void LoadText(const std::string& text);
    static void ParseReaction(const Engine::DescNode& block);
    static void ParseLevel(const Engine::DescNode& block);

    // None when a or b is 0, when no reaction has their key, or below its unlock level.
    static const AlchemyReaction* FindReaction(int32_t a, int32_t b, int32_t levelNumber);
    // The first reaction whose key is not below the key.
    static std::vector<AlchemyReaction>::const_iterator LowerBoundReaction(int32_t key);
    // The reaction of exactly that key, whatever its unlock level; none otherwise.
    static const AlchemyReaction* FindReactionByKey(int32_t key);
    // The exact name, ".lvl" included.
    static AlchemyLevel* FindLevel(const std::string& name);
    // Appends the keys that build the element from base elements, each ingredient's before the
    // key that uses it; an element that no reaction makes appends nothing.
    static void ExpandRecipe(int32_t element, std::vector<int32_t>& out);

    // Frees everything; the lists are empty at program start.
    static void Clear();

    static const std::vector<AlchemyReaction>& Reactions();
    static const std::vector<std::unique_ptr<AlchemyLevel>>& Levels();
    static const std::vector<std::vector<Engine::Point>>& Paths();
    static size_t ElementCount();

    // The level being played in alchemy mode, or none; set for every level prepared.
    static AlchemyLevel* CurrentLevel;
};
