#pragma once
// How each content file reaches the data folder. The game's reader of each file decides: files it
// reads descrambled are scrambled here, the string tables and credits become UTF-16, the rest is
// copied as it is.

#include <string>
#include <string_view>
#include <vector>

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

// The names a content file is written under, in its own folder of the data folder: its own name;
// the vertex source of the default program also under the vertex source name of each other
// program the game builds as a default program, as they all share it. The game still finds
// N + "_vs.glsl" for every program N of the shader list.
std::vector<std::string> DataFileNames(std::string_view fileName);

// A vertex source of its own for a program that shares the default program's would be written
// over by the shared one: refused.
bool CheckSourceName(std::string_view fileName, std::string& error);

} // namespace Content
