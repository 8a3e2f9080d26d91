/*
 * Converts a level's number and kind to its level file name and back, and holds the current level.
 * ToName pads the number and adds the kind's words. FromName drops the extension, picks the kind
 * by prefix and reads the digits behind it. The two must change together, or names written by one
 * are misread by the other.
 */
#include "game/values/LevelId.h"

#include "Engine/Core/NumberText.h"
#include "Engine/Core/StringUtils.h"

constinit LevelId CurrentLevelId;

namespace
{

// At least three digits; a negative number keeps both zeros before its sign.
std::string PaddedNumber(int32_t number)
{
    std::string text;
    if (number < 10)
    {
        text += '0';
    }
    if (number < 100)
    {
        text += '0';
    }
    return text + std::to_string(number);
}

// The leading digit run only; none gives 0.
int32_t LeadingNumber(std::string_view text)
{
    size_t end = 0;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9')
    {
        ++end;
    }
    return Engine::ParseInt32(text.substr(0, end));
}

} // namespace

std::string LevelId::ToName(const LevelId& id)
{
    const std::string number = PaddedNumber(id.number);
    switch (id.kind)
    {
    case LevelKind::Alchemy:
        return "alchemy" + number;
    case LevelKind::Branch:
        return "level" + number + "branch";
    case LevelKind::Comics:
        return "comics" + number;
    // Match3 and unknown kinds share the plain name, so an unknown kind reads back as Match3.
    default:
        return "level" + number;
    }
}

std::string LevelId::ToFileName(const LevelId& id)
{
    return ToName(id) + ".lvl";
}

LevelId LevelId::FromName(std::string_view name)
{
    std::string stem;
    std::string extension;
    Engine::SplitFileName(name, stem, extension);
    const std::string_view text = stem;
    if (text.starts_with("level"))
    {
        // "level012branch.lvl" gives {12, Branch}: the digits end at the "b".
        const int32_t kind =
            text.find("branch") != std::string_view::npos ? LevelKind::Branch : LevelKind::Match3;
        return LevelId{LeadingNumber(text.substr(5)), kind};
    }
    if (text.starts_with("alchemy"))
    {
        return LevelId{LeadingNumber(text.substr(7)), LevelKind::Alchemy};
    }
    if (text.starts_with("comics"))
    {
        return LevelId{LeadingNumber(text.substr(6)), LevelKind::Comics};
    }
    return LevelId{};
}
