#pragma once

#include <string>

class AlchemyLevel;

// The alchemy elements, reactions and levels. Declared for the level preparation; the alchemy
// data fills it in.
class AlchemyData
{
public:
    // The alchemy level of that level file name, or none.
    static AlchemyLevel* FindLevel(const std::string& fileName);
    // The level being played in alchemy mode, or none.
    static AlchemyLevel* CurrentLevel;
};
