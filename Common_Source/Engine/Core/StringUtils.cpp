/*
 * Converts text between byte strings, UTF-16 and UTF-8, and trims, splits, replaces and escapes
 * it. The trim, split and replace functions for both string widths share one template each, so a
 * change there reaches both. Line splitting and comment stripping first drop carriage returns if
 * the text holds a CR LF pair. Public functions with an output parameter replace its old contents.
 */
#include "Engine/Core/StringUtils.h"

#include <utf8.h>

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace Engine
{

namespace
{

template <typename CharT> bool HasCrLf(const std::basic_string<CharT>& text)
{
    const CharT crlf[] = {CharT('\r'), CharT('\n'), CharT(0)};
    return text.find(crlf) != std::basic_string<CharT>::npos;
}

template <typename CharT> void RemoveCarriageReturns(std::basic_string<CharT>& text)
{
    // Removes lone carriage returns as well. Callers check for a CR LF pair first, so text that
    // uses only carriage returns as line ends keeps them.
    std::erase(text, CharT('\r'));
}

template <typename CharT> std::basic_string<CharT>& TrimLeftImpl(std::basic_string<CharT>& text)
{
    size_t start = 0;
    while (start < text.size() && IsWhiteSpace(text[start]))
    {
        ++start;
    }
    text.erase(0, start);
    return text;
}

template <typename CharT> std::basic_string<CharT>& TrimRightImpl(std::basic_string<CharT>& text)
{
    size_t end = text.size();
    while (end > 0 && IsWhiteSpace(text[end - 1]))
    {
        --end;
    }
    text.erase(end);
    return text;
}

template <typename CharT>
void SplitLinesImpl(const std::basic_string<CharT>& source,
                    std::vector<std::basic_string<CharT>>& lines)
{
    lines.clear();
    std::basic_string<CharT> text = source;
    if (HasCrLf(text))
    {
        RemoveCarriageReturns(text);
    }
    size_t start = 0;
    // A line is added only when its line feed is found: "a\nb" gives the single line "a". Empty
    // lines between line feeds are kept.
    for (size_t lf = text.find(CharT('\n')); lf != std::basic_string<CharT>::npos;
         lf = text.find(CharT('\n'), start))
    {
        lines.push_back(text.substr(start, lf - start));
        start = lf + 1;
    }
}

template <typename CharT>
void ReplaceAllImpl(std::basic_string<CharT>& text, std::basic_string_view<CharT> pattern,
                    std::basic_string_view<CharT> replacement)
{
    // An empty pattern matches at every position, so the loop below would not end.
    if (pattern.empty())
    {
        return;
    }
    // The search resumes behind the inserted text, so a replacement may contain the pattern: "a"
    // to "aa" turns "aba" into "aabaa".
    for (size_t at = text.find(pattern); at != std::basic_string<CharT>::npos;
         at = text.find(pattern, at + replacement.size()))
    {
        text.replace(at, pattern.size(), replacement);
    }
}

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
    {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f')
    {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F')
    {
        return c - 'A' + 10;
    }
    return -1;
}

// The four bytes of an escape whose eight digits start at `digits`; false unless all are hex.
bool DecodeEscapeDigits(std::string_view digits, std::string& out)
{
    if (digits.size() < 8)
    {
        return false;
    }
    // Gathered here first, so a bad digit in a later pair leaves the output untouched.
    char bytes[4];
    for (size_t pair = 0; pair < 4; ++pair)
    {
        const int high = HexDigitValue(digits[2 * pair]);
        const int low = HexDigitValue(digits[2 * pair + 1]);
        if (high < 0 || low < 0)
        {
            return false;
        }
        bytes[pair] = static_cast<char>(high * 16 + low);
    }
    out.append(bytes, 4);
    return true;
}

bool IsHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

} // namespace

// Makes one unit per byte without decoding: 0x41 becomes 0x0041, but 0xE9 becomes 0xFFE9. UTF-8
// text beyond ASCII needs Utf8ToWide instead. A null pointer gives empty text whatever the length.
void WidenBytes(const char* bytes, size_t length, std::u16string& out)
{
    out.clear();
    if (bytes == nullptr)
    {
        return;
    }
    out.reserve(length);
    for (size_t i = 0; i < length; ++i)
    {
        // Sign extension of the byte, as a signed char widened to 16 bits.
        out.push_back(
            static_cast<char16_t>(static_cast<int16_t>(static_cast<signed char>(bytes[i]))));
    }
}

std::u16string StringToWide(std::string_view text)
{
    std::u16string out;
    WidenBytes(text.data(), text.size(), out);
    return out;
}

void NarrowToAscii(const char16_t* units, size_t length, std::string& out)
{
    out.clear();
    if (units == nullptr)
    {
        return;
    }
    out.reserve(length);
    for (size_t i = 0; i < length; ++i)
    {
        // Judged unit by unit, so a character stored as a surrogate pair becomes two question
        // marks.
        out.push_back(units[i] <= 127 ? static_cast<char>(units[i]) : '?');
    }
}

std::string NarrowToAscii(std::u16string_view text)
{
    std::string out;
    NarrowToAscii(text.data(), text.size(), out);
    return out;
}

std::string WideToUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    auto sink = std::back_inserter(out);
    for (size_t i = 0; i < text.size(); ++i)
    {
        uint32_t codePoint = text[i];
        if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]))
        {
            // Each half carries ten bits. D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600, and the extra increment skips the low half.
            codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        else if (IsHighSurrogate(text[i]) || IsLowSurrogate(text[i]))
        {
            // A half without its partner is no valid code point, and the unchecked append would
            // encode it regardless.
            codePoint = 0xFFFD;
        }
        sink = utf8::unchecked::append(codePoint, sink);
    }
    return out;
}

std::u16string Utf8ToWide(std::string_view text)
{
    std::string valid;
    // The unchecked conversion below relies on valid UTF-8, so bad sequences must be replaced
    // first.
    utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(valid));
    std::u16string out;
    utf8::unchecked::utf8to16(valid.begin(), valid.end(), std::back_inserter(out));
    return out;
}

std::string ToLowerAscii(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
    {
        // Bytes outside A to Z stay as they are, which leaves multi-byte UTF-8 sequences intact.
        if (c >= 'A' && c <= 'Z')
        {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

std::string& TrimLeft(std::string& text)
{
    return TrimLeftImpl(text);
}

std::string& TrimRight(std::string& text)
{
    return TrimRightImpl(text);
}

std::u16string& TrimLeftW(std::u16string& text)
{
    return TrimLeftImpl(text);
}

std::u16string& TrimRightW(std::u16string& text)
{
    return TrimRightImpl(text);
}

void StripComments(std::u16string& text)
{
    constexpr size_t npos = std::u16string::npos;
    if (HasCrLf(text))
    {
        RemoveCarriageReturns(text);
    }
    // Carriage returns count as line ends only if the text has no line feed at all.
    const char16_t lineEnd = text.find(u'\n') != npos ? u'\n' : u'\r';
    size_t lineStart = 0;
    while (true)
    {
        while (lineStart < text.size() && IsWhiteSpace(text[lineStart]))
        {
            ++lineStart;
        }
        if (lineStart >= text.size())
        {
            return;
        }
        size_t end = std::min(text.find(lineEnd, lineStart), text.size());
        size_t lineComment = text.find(u"//", lineStart);
        size_t blockComment = text.find(u"/*", lineStart);
        // A marker beyond this line is set to npos, the largest size_t, so the comparison below
        // picks whichever marker comes first on the line.
        lineComment = lineComment < end ? lineComment : npos;
        blockComment = blockComment < end ? blockComment : npos;
        if (lineComment == npos && blockComment == npos)
        {
            lineStart = end + 1;
        }
        else if (lineComment < blockComment)
        {
            text.erase(lineComment, end - lineComment);
            // The erase moved the line end to lineComment and kept it, so the next line starts one
            // further on.
            lineStart = lineComment + 1;
        }
        else
        {
            // The same line is searched again: text after "*/" now continues it.
            const size_t close = text.find(u"*/", blockComment + 2);
            text.erase(blockComment, close == npos ? npos : close + 2 - blockComment);
        }
    }
}

std::string GetFileExtension(std::string_view name)
{
    // The last dot decides: "a.tar.GZ" gives "gz". A name without a dot and one ending in a dot
    // both give an empty string.
    const size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string() : ToLowerAscii(name.substr(dot + 1));
}

void SplitFileName(std::string_view name, std::string& stem, std::string& extension)
{
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos)
    {
        stem.assign(name);
        extension.clear();
        return;
    }
    // The stem is written before the extension is read, so name must not be a view of stem.
    stem.assign(name.substr(0, dot));
    extension = ToLowerAscii(name.substr(dot + 1));
}

void ReplaceExtension(std::string& result, std::string_view name, std::string_view suffix)
{
    // Splitting into locals lets name be a view of result. The suffix may not be one, as it is
    // appended after result has changed. It also brings its own dot: "a.png" with ".atlas" gives
    // "a.atlas".
    std::string stem;
    std::string extension;
    SplitFileName(name, stem, extension);
    result = stem;
    result.append(suffix);
}

void FlattenWhitespace(std::string& text)
{
    for (char& c : text)
    {
        // Replaced one for one, so the length stays the same and a CR LF pair becomes two spaces.
        if (c == '\n' || c == '\r' || c == '\t')
        {
            c = ' ';
        }
    }
}

void SplitLines(const std::string& text, std::vector<std::string>& lines)
{
    SplitLinesImpl(text, lines);
}

void SplitLinesW(const std::u16string& text, std::vector<std::u16string>& lines)
{
    SplitLinesImpl(text, lines);
}

void FormatSeconds(int32_t seconds, std::u16string& out)
{
    // Negative times show as 00:00. For 3725 the parts are 1, 62 % 60 = 2 and 5, giving
    // "01:02:05"; 125 has no hours and gives "02:05".
    const int32_t total = std::max(seconds, 0);
    const int32_t hours = total / 3600;
    const int32_t minutes = total / 60 % 60;
    const int32_t rest = total % 60;
    char buffer[32];
    if (hours == 0)
    {
        std::snprintf(buffer, sizeof buffer, "%02d:%02d", minutes, rest);
    }
    else
    {
        std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", hours, minutes, rest);
    }
    out = StringToWide(buffer);
}

void DecodeHexEscapes(std::string& text)
{
    std::string out;
    out.reserve(text.size());
    size_t at = 0;
    while (at < text.size())
    {
        const bool escape = text[at] == '\\' && at + 1 < text.size() && text[at + 1] == 'u';
        // An escape is a backslash, a "u" and eight hex digits, ten characters that become four
        // raw bytes: digits 41424344 give "ABCD". If the digits do not decode, the backslash is
        // copied as plain text and scanning goes on at the next character.
        if (escape && DecodeEscapeDigits(std::string_view(text).substr(at + 2), out))
        {
            at += 10;
            continue;
        }
        out.push_back(text[at]);
        ++at;
    }
    text = std::move(out);
}

std::string UrlEncode(std::string_view text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (const char c : text)
    {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        // These are the unreserved URL characters. The percent sign is not among them, so encoding
        // a text twice changes it again.
        if (letter || digit || c == '-' || c == '.' || c == '_' || c == '~')
        {
            out.push_back(c);
            continue;
        }
        // Where char is signed, bytes from 0x80 up are negative and would index outside kHex. Byte
        // 0xE9 is written as "%e9".
        const auto byte = static_cast<unsigned char>(c);
        out.push_back('%');
        out.push_back(kHex[byte >> 4]);
        out.push_back(kHex[byte & 0x0F]);
    }
    return out;
}

void ReplaceAll(std::string& text, std::string_view pattern, std::string_view replacement)
{
    ReplaceAllImpl(text, pattern, replacement);
}

void ReplaceAll(std::u16string& text, std::u16string_view pattern, std::u16string_view replacement)
{
    ReplaceAllImpl(text, pattern, replacement);
}

} // namespace Engine
