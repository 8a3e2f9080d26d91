#pragma once

#include <string>

// The automatic test runs. Declared for the loaders; the automatic tests fill it in.
class AutoTest
{
public:
    // Reads the tests of the file; nothing yet.
    static void LoadAll(const std::string& fileName);
};

// Whether automatic tests run instead of the player; never, until they exist.
bool AutoTestsEnabled();
