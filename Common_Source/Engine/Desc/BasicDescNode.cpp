#include "Engine/Desc/BasicDescNode.h"

#include "Engine/Core/NumberText.h"
#include "Engine/Core/StringUtils.h"
#include "Engine/Desc/DescValueForm.h"

#include <algorithm>
#include <optional>
#include <utility>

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

// Position in `text` of `c` within [from, end), or npos; never looks past `end`.
template <typename CharT>
size_t FindBefore(const StringOf<CharT>& text, CharT c, size_t from, size_t end)
{
    for (size_t at = from; at < end; ++at)
    {
        if (text[at] == c)
        {
            return at;
        }
    }
    return kNpos<CharT>;
}

// Braces of the raw text in order, and for each the next brace after which the depth is one
// below its own: the chain that finds where a block closes in a number of steps bounded by the
// depth to close, so no failed search walks the rest of the text again.
template <typename CharT> class BraceIndex
{
public:
    static constexpr uint32_t kNone = UINT32_MAX;

    explicit BraceIndex(const StringOf<CharT>& text)
    {
        for (size_t at = 0; at < text.size(); ++at)
        {
            if (text[at] == CharT('{') || text[at] == CharT('}'))
            {
                m_Positions.push_back(at);
                m_Opens.push_back(text[at] == CharT('{'));
            }
        }
        m_NextLower.assign(m_Positions.size(), kNone);
        // Depth after each brace; an entry waits until the depth falls below its own.
        std::vector<std::pair<uint32_t, int64_t>> waiting;
        int64_t depth = 0;
        for (uint32_t k = 0; k < m_Positions.size(); ++k)
        {
            depth += m_Opens[k] ? 1 : -1;
            while (!waiting.empty() && waiting.back().second > depth)
            {
                m_NextLower[waiting.back().first] = k;
                waiting.pop_back();
            }
            waiting.emplace_back(k, depth);
        }
    }

    // The first "}" at or after `from` that brings the count, `depth` deep at `from`, to 0.
    size_t FindClose(size_t from, int64_t depth) const
    {
        uint32_t k = static_cast<uint32_t>(
            std::lower_bound(m_Positions.begin(), m_Positions.end(), from) - m_Positions.begin());
        if (k >= m_Positions.size())
        {
            return kNpos<CharT>;
        }
        // The count relative to `from`, just after brace k.
        int64_t relative = m_Opens[k] ? 1 : -1;
        while (relative > -depth)
        {
            k = m_NextLower[k];
            if (k == kNone)
            {
                return kNpos<CharT>;
            }
            --relative;
        }
        return m_Positions[k];
    }

private:
    std::vector<size_t> m_Positions;
    std::vector<bool> m_Opens;
    std::vector<uint32_t> m_NextLower;
};

// One pass over a document. The "//" comment of each line read as a line is skipped, as if it
// were cut from the text: a value ends there, and a block or braced value opened on that line
// does not see it. Lines inside blocks and braced values are raw. Every search is bounded by
// the line or answered by the brace index, so the work is linear in the text.
template <typename CharT> class DescParser
{
public:
    using String = StringOf<CharT>;
    using List = std::vector<std::pair<std::string, String>>;

    DescParser(const String& text, std::vector<std::string>& sections, List& pairs, List& blocks,
               size_t& dropped)
        : m_Text(text), m_Sections(sections), m_Pairs(pairs), m_Blocks(blocks), m_Dropped(dropped),
          m_LineEnd(text.find(CharT('\n')) != kNpos<CharT> ? CharT('\n') : CharT('\r'))
    {
    }

    void Run()
    {
        size_t q = 0;
        while (q < m_Text.size())
        {
            Line line;
            line.start = q;
            line.end = std::min(m_Text.find(m_LineEnd, q), m_Text.size());
            line.content = FindComment(q, line.end);
            const size_t start = SkipWhiteSpace(m_Text, q, line.content);
            if (start >= line.content)
            {
                q = line.end + 1;
            }
            else if (m_Text[start] == CharT('['))
            {
                q = ParseSection(start, line);
            }
            else if (m_Text[start] == CharT('<'))
            {
                q = ParseBlock(start, line);
            }
            else
            {
                q = ParsePair(start, line);
            }
        }
    }

private:
    struct Line
    {
        size_t start = 0;
        // Where the comment starts, or the line end.
        size_t content = 0;
        // The line-end character, or the text's end.
        size_t end = 0;
    };

    size_t FindComment(size_t from, size_t end) const
    {
        for (size_t at = from; at + 1 < end; ++at)
        {
            if (m_Text[at] == CharT('/') && m_Text[at + 1] == CharT('/'))
            {
                return at;
            }
        }
        return end;
    }

    // A position counted in the text with this line's comment cut, back in the whole text.
    static size_t PastComment(size_t at, const Line& line)
    {
        return at < line.content ? at : at + (line.end - line.content);
    }

    // The text from `from` to `to`, leaving out this line's comment when it lies between.
    String Between(size_t from, size_t to, const Line& line) const
    {
        if (from <= line.content && to >= line.end)
        {
            return m_Text.substr(from, line.content - from) +
                   m_Text.substr(line.end, to - line.end);
        }
        return m_Text.substr(from, to - from);
    }

    size_t ParseSection(size_t start, const Line& line)
    {
        const size_t close = FindBefore(m_Text, CharT(']'), start, line.content);
        if (close != kNpos<CharT>)
        {
            m_Sections.push_back(Narrow(m_Text.data() + start, close + 1 - start));
        }
        else
        {
            ++m_Dropped;
        }
        return line.end + 1;
    }

    size_t Drop(const Line& line)
    {
        ++m_Dropped;
        return line.end + 1;
    }

    size_t ParseBlock(size_t start, const Line& line)
    {
        const size_t tagEnd = FindBefore(m_Text, CharT('>'), start, line.content);
        if (tagEnd == kNpos<CharT>)
        {
            return Drop(line);
        }
        // The opening brace may stand on a later line.
        size_t open = SkipWhiteSpace(m_Text, tagEnd + 1, line.content);
        if (open == line.content)
        {
            open = SkipWhiteSpace(m_Text, line.end, m_Text.size());
        }
        if (open >= m_Text.size() || m_Text[open] != CharT('{'))
        {
            return Drop(line);
        }
        // Braces are counted over the raw text, comments of later lines included.
        const size_t close = FindBlockClose(open, line);
        if (close == kNpos<CharT>)
        {
            return Drop(line);
        }
        m_Blocks.emplace_back(Narrow(m_Text.data() + start, tagEnd + 1 - start),
                              Between(open + 1, close, line));
        return close < line.content ? PastComment(close + 2, line) : close + 2;
    }

    size_t FindBlockClose(size_t open, const Line& line)
    {
        int64_t depth = 1;
        if (open < line.content)
        {
            for (size_t at = open + 1; at < line.content; ++at)
            {
                if (m_Text[at] == CharT('{'))
                {
                    ++depth;
                }
                else if (m_Text[at] == CharT('}') && --depth == 0)
                {
                    return at;
                }
            }
            return Braces().FindClose(line.end, depth);
        }
        return Braces().FindClose(open + 1, depth);
    }

    size_t ParsePair(size_t start, const Line& line)
    {
        const size_t equals = FindBefore(m_Text, CharT('='), start, line.content);
        if (equals == kNpos<CharT>)
        {
            return Drop(line);
        }
        size_t keyEnd = equals;
        while (keyEnd > start && IsWhiteSpace(m_Text[keyEnd - 1]))
        {
            --keyEnd;
        }
        std::string key = Narrow(m_Text.data() + start, keyEnd - start);
        const size_t valueStart = SkipWhiteSpace(m_Text, equals + 1, line.content);
        String value = m_Text.substr(valueStart, line.content - valueStart);
        size_t next = line.end + 1;
        if (!value.empty() && value[0] == CharT('{'))
        {
            // A braced value may run over several lines; their comments stay in it.
            const size_t open = FindBefore(m_Text, CharT('{'), line.start, line.content);
            const size_t close = FindFirstClose(open + 1, line);
            if (close != kNpos<CharT>)
            {
                value = Between(open + 1, close, line);
                next = close < line.content ? PastComment(close + 1, line) : close + 1;
            }
            else
            {
                ++m_Dropped;
            }
            value = TrimBoth<CharT>(value);
        }
        m_Pairs.emplace_back(std::move(key), std::move(value));
        return next;
    }

    // The first "}" after `from`, this line's comment left out.
    size_t FindFirstClose(size_t from, const Line& line)
    {
        const size_t onLine = FindBefore(m_Text, CharT('}'), from, line.content);
        if (onLine != kNpos<CharT>)
        {
            return onLine;
        }
        // Searches only move forward, so once none is found none ever will be.
        if (line.end >= m_NoCloseFrom)
        {
            return kNpos<CharT>;
        }
        const size_t later = m_Text.find(CharT('}'), line.end);
        if (later == kNpos<CharT>)
        {
            m_NoCloseFrom = line.end;
        }
        return later;
    }

    const BraceIndex<CharT>& Braces()
    {
        if (!m_Braces)
        {
            m_Braces.emplace(m_Text);
        }
        return *m_Braces;
    }

    const String& m_Text;
    std::vector<std::string>& m_Sections;
    List& m_Pairs;
    List& m_Blocks;
    size_t& m_Dropped;
    const CharT m_LineEnd;
    size_t m_NoCloseFrom = kNpos<CharT>;
    std::optional<BraceIndex<CharT>> m_Braces;
};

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
    Dropped = 0;
    DescParser<CharT> parser(Text, Sections, Pairs, Blocks, Dropped);
    parser.Run();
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
    node.Check = Check;
    if (Check != nullptr)
    {
        node.Where = Where + tag;
    }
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
    const String* value = CheckedValue(key, "a text", [](const String&) { return true; });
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
    return ConvertNonEmpty(
        CheckedValue(key, "an integer", DescValueForm::IsInteger<int32_t, CharT>),
        [&](const String& value) { out = ParseDecimal<int32_t, CharT>(value); });
}

template <typename CharT>
bool BasicDescNode<CharT>::GetInt64(std::string_view key, int64_t& out) const
{
    return ConvertNonEmpty(
        CheckedValue(key, "an integer", DescValueForm::IsInteger<int64_t, CharT>),
        [&](const String& value) { out = ParseDecimal<int64_t, CharT>(value); });
}

template <typename CharT> void BasicDescNode<CharT>::FellBack(std::string why) const
{
    if (Check != nullptr)
    {
        Check->FellBack(std::move(why));
    }
}

template <typename CharT> void BasicDescNode<CharT>::Skip() const
{
    if (Check != nullptr)
    {
        Check->Skipped(Where);
    }
}

template class BasicDescNode<char>;
template class BasicDescNode<char16_t>;

} // namespace Engine
