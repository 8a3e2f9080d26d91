#include "ContentRules.h"

#include "Engine/Core/StringUtils.h"

#include <algorithm>
#include <array>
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

template <size_t N> bool Contains(const std::array<const char*, N>& list, std::string_view value)
{
    return std::any_of(list.begin(), list.end(), [&](const char* entry) { return value == entry; });
}

bool IsWideTextStem(const std::string& stem)
{
    if (Contains(kWideTextStems, stem))
    {
        return true;
    }
    const size_t underscore = stem.rfind('_');
    return underscore != std::string::npos && underscore + 1 < stem.size() &&
           Contains(kWideTextStems, std::string_view(stem).substr(0, underscore));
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
    if (Contains(kPlainNames, name))
    {
        return ContentKind::Copy;
    }
    return Contains(kScrambledExtensions, extension) ? ContentKind::Scramble : ContentKind::Copy;
}

} // namespace Content
