#pragma once

#include <string>

// The comics pages. Declared for the start-up loader; the comics scene fills it in.
class Comics
{
public:
    // Reads every "<Page>" section of the file; nothing yet.
    static void LoadDesc(const std::string& fileName);
};
