#pragma once

#include "Engine/Desc/DescBlocks.h"
#include "Engine/Desc/DescNode.h"

#include <string>

// The text of a scrambled data or save file, found through the file system (language variant
// first); empty when the file is missing or empty. The one way the game reads such a file.
std::string ReadScrambledText(const std::string& fileName);
// The same for a data file shipped as plain text.
std::string ReadPlainText(const std::string& fileName);
