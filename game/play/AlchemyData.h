#pragma once

#include <cstdint>
#include <string>

class AlchemyLevel;

// The alchemy elements, reactions and levels. Declared for the level preparation; the alchemy
// data fills it in.
class AlchemyData
{
public:
    // The alchemy level of that level file name, or none.
    static AlchemyLevel* FindLevel(const std::string& fileName);
    // Adds an element to the name-sorted table; the alchemy data fills it in.
    static void AddElement(int32_t id, const std::string& name);
    // The id of the element of that name; 0 (no element) when none has it. The alchemy data
    // fills it in; until then no element is known.
    static int32_t FindElementId(const std::string& name);
    // Reads reactions, alchemy levels and curves of a desc file; the alchemy data fills it in.
    static void LoadFile(const std::string& fileName);
    // The level being played in alchemy mode, or none.
    static AlchemyLevel* CurrentLevel;
};
