#pragma once
// What DescWriter (narrow text) and WideDescWriter (UTF-16 text) share: one line per value
// (indent, key, "=", value, line feed) and blocks (tag, "{", the lines of a child writer 3 spaces
// deeper, "}"). Keys and tags are narrow and widened byte by byte on a UTF-16 writer. Every call
// returns the writer itself.

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine
{

template <typename CharT, typename Derived> class BasicDescWriter
{
public:
    using String = std::basic_string<CharT>;

    Derived& WriteInt(std::string_view key, int32_t value);
    Derived& WriteInt64(std::string_view key, int64_t value);
    // The value through SafeValue, so it reads back as one value of one line.
    Derived& WriteString(std::string_view key, std::basic_string_view<CharT> value);
    // The caller owns the child: it writes the block's lines into it between the two calls.
    Derived& BeginBlock(Derived& child, std::string_view tag);
    Derived& EndBlock(const Derived& child);

    const String& Text() const { return stream_; }

    // The format has no escapes, so what would end a value's line, open or close a block, or
    // start a comment is replaced by a blank: line breaks and other control characters, "{",
    // "}", and the second "/" of "//". Every other character stays.
    static String BlankStructure(std::basic_string_view<CharT> value);
    // BlankStructure without the leading white space, which a reader never takes into a value:
    // the value as it will read back.
    static String SafeValue(std::basic_string_view<CharT> value);

    int Indent = 0;

protected:
    // Narrow text, widened byte by byte on a UTF-16 writer.
    void AppendNarrow(std::string_view text);
    Derived& WriteNarrowValue(std::string_view key, std::string_view value);

private:
    void BeginLine(std::string_view key);
    void EndLine();
    Derived& Self() { return static_cast<Derived&>(*this); }

    String stream_;
};

} // namespace Engine
