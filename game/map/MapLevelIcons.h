#pragma once

#include <string>

// The level icons of the map. Declared for the start-up loader; the map fills it in.
class MapLevelIcons
{
public:
    // Reads every "<MapLevelIcon>" section of the file; nothing yet.
    static void Load(const std::string& fileName);
};
