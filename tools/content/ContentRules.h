#pragma once
// How each content file reaches the data folder. The game's reader of each file decides: files it
// reads descrambled are scrambled here, the string tables and credits become UTF-16, the rest is
// copied as it is.

#include <string>
#include <string_view>

namespace Content
{

enum class ContentKind
{
    Copy,
    Scramble,
    WideText,
};

// By the bare file name, in any letter case.
ContentKind ClassifyContentFile(std::string_view fileName);

// Rules a source must keep beyond its conversion: the credits list drops the text after its last
// line feed, so that line must end with one.
bool CheckTextSource(std::string_view fileName, std::string_view source, std::string& error);

} // namespace Content
