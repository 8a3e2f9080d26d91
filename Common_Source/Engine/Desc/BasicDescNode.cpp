#include "Engine/Desc/BasicDescNode.h"

#include "Engine/Core/NumberText.h"
#include "Engine/Core/StringUtils.h"

#include <algorithm>

namespace Engine
{

namespace
{

template <typename CharT> using StringOf = std::basic_string<CharT>;
template <typename CharT> constexpr size_t kNpos = StringOf<CharT>::npos;

template <typename CharT> std::string Narrow(const CharT* units, size_t length)
{
    if constexpr (std::same_as<CharT, char>)
    {
        return std::string(units, length);
    }
    else
    {
        std::string out;
        NarrowToAscii(units, length, out);
        return out;
    }
}

template <typename CharT> StringOf<CharT> TrimBoth(StringOf<CharT> text)
{
    size_t start = 0;
    size_t end = text.size();
    while (start < end && IsWhiteSpace(text[start]))
    {
        ++start;
    }
    while (end > start && IsWhiteSpace(text[end - 1]))
    {
        --end;
    }
    return text.substr(start, end - start);
}

template <typename CharT> size_t SkipWhiteSpace(const StringOf<CharT>& text, size_t at, size_t end)
{
    while (at < end && IsWhiteSpace(text[at]))
    {
        ++at;
    }
    return at;
}

// Position in `text` of `c` within [from, end), or npos.
template <typename CharT>
size_t FindBefore(const StringOf<CharT>& text, CharT c, size_t from, size_t end)
{
    const size_t at = text.find(c, from);
    return at < end ? at : kNpos<CharT>;
}

} // namespace

template <typename CharT> BasicDescNode<CharT>::BasicDescNode(const String& text) : Text(text)
{
    Parse();
}

template <typename CharT> void BasicDescNode<CharT>::SetText(const String& text)
{
    Text = text;
    Sections.clear();
    Pairs.clear();
    Blocks.clear();
    Parse();
}

template <typename CharT> void BasicDescNode<CharT>::Parse()
{
    BlockCursor = 0;
    const CharT crlf[] = {CharT('\r'), CharT('\n'), CharT(0)};
    if (Text.find(crlf) != kNpos<CharT>)
    {
        std::erase(Text, CharT('\r'));
    }
    const CharT lineEnd = Text.find(CharT('\n')) != kNpos<CharT> ? CharT('\n') : CharT('\r');
    const CharT comment[] = {CharT('/'), CharT('/'), CharT(0)};

    size_t q = 0;
    while (q < Text.size())
    {
        size_t e = std::min(Text.find(lineEnd, q), Text.size());
        // The comment is cut out of the text itself, wherever "//" stands on the line.
        const size_t cut = Text.find(comment, q);
        if (cut < e)
        {
            Text.erase(cut, e - cut);
            e = cut;
        }
        const size_t start = SkipWhiteSpace(Text, q, e);
        if (start >= e)
        {
            q = e + 1;
        }
        else if (Text[start] == CharT('['))
        {
            q = ParseSection(start, e);
        }
        else if (Text[start] == CharT('<'))
        {
            q = ParseBlock(start, e);
        }
        else
        {
            q = ParsePair(start, e);
        }
    }
}

template <typename CharT> size_t BasicDescNode<CharT>::ParseSection(size_t start, size_t end)
{
    const size_t close = FindBefore(Text, CharT(']'), start, end);
    if (close != kNpos<CharT>)
    {
        Sections.push_back(Narrow(Text.data() + start, close + 1 - start));
    }
    return end + 1;
}

template <typename CharT> size_t BasicDescNode<CharT>::ParseBlock(size_t start, size_t end)
{
    const size_t tagEnd = FindBefore(Text, CharT('>'), start, end);
    if (tagEnd == kNpos<CharT>)
    {
        return end + 1;
    }
    // The opening brace may stand on a later line.
    const size_t open = SkipWhiteSpace(Text, tagEnd + 1, Text.size());
    if (open >= Text.size() || Text[open] != CharT('{'))
    {
        return end + 1;
    }
    // Braces are counted over the raw text, comments included.
    int depth = 1;
    size_t close = open + 1;
    for (; close < Text.size(); ++close)
    {
        if (Text[close] == CharT('{'))
        {
            ++depth;
        }
        else if (Text[close] == CharT('}') && --depth == 0)
        {
            break;
        }
    }
    if (close >= Text.size())
    {
        return end + 1;
    }
    Blocks.emplace_back(Narrow(Text.data() + start, tagEnd + 1 - start),
                        Text.substr(open + 1, close - open - 1));
    return close + 2;
}

template <typename CharT> size_t BasicDescNode<CharT>::ParsePair(size_t start, size_t end)
{
    const size_t equals = FindBefore(Text, CharT('='), start, end);
    if (equals == kNpos<CharT>)
    {
        return end + 1;
    }
    size_t keyEnd = equals;
    while (keyEnd > start && IsWhiteSpace(Text[keyEnd - 1]))
    {
        --keyEnd;
    }
    std::string key = Narrow(Text.data() + start, keyEnd - start);
    const size_t valueStart = SkipWhiteSpace(Text, equals + 1, end);
    String value = Text.substr(valueStart, end - valueStart);
    size_t next = end + 1;
    if (!value.empty() && value[0] == CharT('{'))
    {
        // A braced value may run over several lines; their comments stay in it.
        const size_t open = Text.find(CharT('{'), start);
        const size_t close = Text.find(CharT('}'), open + 1);
        if (close != kNpos<CharT>)
        {
            value = Text.substr(open + 1, close - open - 1);
            next = close + 1;
        }
        value = TrimBoth<CharT>(value);
    }
    Pairs.emplace_back(std::move(key), std::move(value));
    return next;
}

template <typename CharT>
bool BasicDescNode<CharT>::NextBlock(std::string& tag, BasicDescNode& node)
{
    if (BlockCursor >= Blocks.size())
    {
        return false;
    }
    // Copy first: `node` may be this node.
    const auto block = Blocks[BlockCursor];
    ++BlockCursor;
    tag = block.first;
    node.SetText(block.second);
    return true;
}

template <typename CharT>
auto BasicDescNode<CharT>::FindValue(std::string_view key) const -> const String*
{
    for (const auto& pair : Pairs)
    {
        if (pair.first == key)
        {
            return &pair.second;
        }
    }
    return nullptr;
}

template <typename CharT>
bool BasicDescNode<CharT>::GetString(std::string_view key, String& out) const
{
    const String* value = FindValue(key);
    if (value == nullptr)
    {
        return false;
    }
    out = *value;
    return true;
}

template <typename CharT>
bool BasicDescNode<CharT>::GetInt(std::string_view key, int32_t& out) const
{
    return ConvertNonEmpty(key,
                           [&](const String& value) { out = ParseDecimal<int32_t, CharT>(value); });
}

template <typename CharT>
bool BasicDescNode<CharT>::GetInt64(std::string_view key, int64_t& out) const
{
    return ConvertNonEmpty(key,
                           [&](const String& value) { out = ParseDecimal<int64_t, CharT>(value); });
}

template class BasicDescNode<char>;
template class BasicDescNode<char16_t>;

} // namespace Engine
