/*
 * Decides from a file's name how it is converted and under which names it is written, and refuses
 * sources that break a rule of their reader. Classification lowers the name first and then tries
 * the text tables, the plain exceptions and the scrambled extensions in that order; what matches
 * none is copied. The vertex source rules both read the list of default programs, whose first
 * entry owns the shared source.
 */
#include "ContentRules.h"

#include "Engine/Core/StringUtils.h"
#include "Engine/Shaders/ShaderList.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

namespace Content
{

namespace
{

// Read as plain UTF-16 text, also in their language variants (stem + "_" + code).
constexpr std::array kWideTextStems = {"strings",  "achievements", "tutorial",
                                       "boosters", "alchemy",      "credits"};

// Desc-format files that the game reads without descrambling.
constexpr std::array kPlainNames = {"autotests.desc"};

// Read descrambled: layouts and their colours, every other desc file, levels, decorations and
// animation lists.
constexpr std::array kScrambledExtensions = {"desc", "colors", "lvl", "lvl_d", "ani"};

// The string_view on the left makes this a comparison of characters, not of pointers.
template <size_t N> bool Contains(const std::array<const char*, N>& list, std::string_view value)
{
    return std::any_of(list.begin(), list.end(), [&](const char* entry) { return value == entry; });
}

// The stem itself, or the stem of its language variant.
std::string_view BaseStem(std::string_view stem)
{
    // The last underscore counts: "strings_de" gives "strings". A name that ends in an underscore
    // is kept whole, as no code follows it.
    const size_t underscore = stem.rfind('_');
    return underscore != std::string::npos && underscore + 1 < stem.size()
               ? stem.substr(0, underscore)
               : stem;
}

bool IsWideTextStem(const std::string& stem)
{
    return Contains(kWideTextStems, stem) || Contains(kWideTextStems, BaseStem(stem));
}

constexpr std::string_view kVertexSuffix = "_vs.glsl";

std::string VertexSource(std::string_view program)
{
    return std::string(program) + std::string(kVertexSuffix);
}

} // namespace

ContentKind ClassifyContentFile(std::string_view fileName)
{
    const std::string name = Engine::ToLowerAscii(fileName);
    std::string stem;
    std::string extension;
    Engine::SplitFileName(name, stem, extension);
    if (extension == "txt" && IsWideTextStem(stem))
    {
        return ContentKind::WideText;
    }
    // This must come before the extension test, which would scramble the file for its "desc"
    // ending.
    if (Contains(kPlainNames, name))
    {
        return ContentKind::Copy;
    }
    return Contains(kScrambledExtensions, extension) ? ContentKind::Scramble : ContentKind::Copy;
}

bool CheckTextSource(std::string_view fileName, std::string_view source, std::string& error)
{
    const std::string name = Engine::ToLowerAscii(fileName);
    std::string stem;
    std::string extension;
    Engine::SplitFileName(name, stem, extension);
    const bool credits = extension == "txt" && (stem == "credits" || BaseStem(stem) == "credits");
    // An empty source passes, as it has no last line to lose.
    if (credits && !source.empty() && !source.ends_with('\n'))
    {
        error = "the last line has no line feed, so it would not be shown";
        return false;
    }
    return true;
}

std::vector<std::string> DataFileNames(std::string_view fileName)
{
    std::vector<std::string> names{std::string(fileName)};
    if (fileName == VertexSource(Engine::DefaultPrograms[0]))
    {
        // The first program is skipped here because its name is already in the list as the file's
        // own.
        for (const char* program : std::span(Engine::DefaultPrograms).subspan(1))
        {
            names.push_back(VertexSource(program));
        }
    }
    return names;
}

bool CheckSourceName(std::string_view fileName, std::string& error)
{
    for (const char* program : std::span(Engine::DefaultPrograms).subspan(1))
    {
        // BuildFile calls this before writing, so such a file cannot replace the shared copy or be
        // replaced by it, whichever sorts first.
        if (fileName == VertexSource(program))
        {
            error = "the program shares the vertex source " +
                    VertexSource(Engine::DefaultPrograms[0]) +
                    ", which is written under this name; its own would be lost";
            return false;
        }
    }
    return true;
}

} // namespace Content
