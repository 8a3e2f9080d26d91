/*
 * Builds desc text line by line in stream_, in bytes or UTF-16 units alike. Numbers and strings
 * each become one indented key=value line, but only string values are blanked, since they could
 * hold characters the parser takes as structure. A block needs two calls around a child writer:
 * BeginBlock opens it here and resets the child, the caller fills the child, and EndBlock copies
 * the child's text in and closes the brace.
 */
#include "Engine/Desc/BasicDescWriter.h"

#include "Engine/Core/NumberText.h"
#include "Engine/Core/StringUtils.h"
#include "Engine/Desc/DescWriter.h"
#include "Engine/Desc/WideDescWriter.h"

#include <algorithm>
#include <type_traits>

namespace Engine
{

namespace
{

constexpr int kBlockIndent = 3;

} // namespace

template <typename CharT, typename Derived>
void BasicDescWriter<CharT, Derived>::AppendNarrow(std::string_view text)
{
    if constexpr (std::is_same_v<CharT, char>)
    {
        stream_.append(text);
    }
    else
    {
        stream_.append(StringToWide(text));
    }
}

template <typename CharT, typename Derived>
void BasicDescWriter<CharT, Derived>::BeginLine(std::string_view key)
{
    // A negative Indent counts as 0; cast straight to size_t it would ask for a huge run of
    // blanks.
    stream_.append(static_cast<size_t>(Indent > 0 ? Indent : 0), CharT(' '));
    AppendNarrow(key);
}

template <typename CharT, typename Derived> void BasicDescWriter<CharT, Derived>::EndLine()
{
    stream_.push_back(CharT('\n'));
}

template <typename CharT, typename Derived>
Derived& BasicDescWriter<CharT, Derived>::WriteNarrowValue(std::string_view key,
                                                           std::string_view value)
{
    BeginLine(key);
    stream_.push_back(CharT('='));
    AppendNarrow(value);
    EndLine();
    return Self();
}

template <typename CharT, typename Derived>
Derived& BasicDescWriter<CharT, Derived>::WriteInt(std::string_view key, int32_t value)
{
    return WriteNarrowValue(key, FormatDecimal(value));
}

template <typename CharT, typename Derived>
Derived& BasicDescWriter<CharT, Derived>::WriteInt64(std::string_view key, int64_t value)
{
    return WriteNarrowValue(key, FormatDecimal(value));
}

template <typename CharT, typename Derived>
Derived& BasicDescWriter<CharT, Derived>::WriteString(std::string_view key,
                                                      std::basic_string_view<CharT> value)
{
    BeginLine(key);
    stream_.push_back(CharT('='));
    stream_.append(SafeValue(value));
    EndLine();
    return Self();
}

template <typename CharT, typename Derived>
auto BasicDescWriter<CharT, Derived>::SafeValue(std::basic_string_view<CharT> value) -> String
{
    // Blanking comes before trimming, so a leading brace goes too: "{x" turns into " x", then "x".
    String text = BlankStructure(value);
    const auto first =
        std::find_if(text.begin(), text.end(), [](CharT unit) { return !IsWhiteSpace(unit); });
    text.erase(text.begin(), first);
    return text;
}

template <typename CharT, typename Derived>
auto BasicDescWriter<CharT, Derived>::BlankStructure(std::basic_string_view<CharT> value) -> String
{
    using Unit = std::make_unsigned_t<CharT>;
    String text(value);
    for (size_t i = 0; i < text.size(); ++i)
    {
        // Unsigned, because UTF-8 bytes from 0x80 up would be negative in a signed char and pass
        // for control characters.
        const auto unit = static_cast<Unit>(text[i]);
        const bool control = unit < 0x20 || unit == 0x7F;
        const bool brace = unit == '{' || unit == '}';
        // Tests the text as already edited: "///" becomes "/ /", because the third slash then
        // follows a blank.
        const bool comment = unit == '/' && i > 0 && text[i - 1] == CharT('/');
        if (control || brace || comment)
        {
            text[i] = CharT(' ');
        }
    }
    return text;
}

template <typename CharT, typename Derived>
Derived& BasicDescWriter<CharT, Derived>::BeginBlock(Derived& child, std::string_view tag)
{
    BeginLine(tag);
    EndLine();
    BeginLine("{");
    EndLine();
    // Earlier text is dropped, so one child can serve several blocks in turn.
    child.stream_.clear();
    child.Indent = Indent + kBlockIndent;
    return Self();
}

template <typename CharT, typename Derived>
Derived& BasicDescWriter<CharT, Derived>::EndBlock(const Derived& child)
{
    // The child's lines already carry their deeper indent. Blocks nested in the child must be
    // ended before this copy.
    stream_.append(child.stream_);
    BeginLine("}");
    EndLine();
    return Self();
}

template class BasicDescWriter<char, DescWriter>;
template class BasicDescWriter<char16_t, WideDescWriter>;

} // namespace Engine
