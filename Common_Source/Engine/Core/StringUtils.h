#pragma once
// Text helpers shared by the whole program. Narrow strings hold bytes (ASCII, or UTF-8 where a
// text came from JSON); UTF-16 strings hold 16-bit code units.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

// Blank, tab, line feed, carriage return, vertical tab and form feed; the same set for UTF-16.
constexpr bool IsWhiteSpace(char32_t c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Each byte becomes one code unit with its sign, so 0x80..0xFF give U+FF80..U+FFFF.
void WidenBytes(const char* bytes, size_t length, std::u16string& out);
std::u16string StringToWide(std::string_view text);
// Code units up to 127 stay, every other unit becomes "?".
void NarrowToAscii(const char16_t* units, size_t length, std::string& out);
std::string NarrowToAscii(std::u16string_view text);

// Invalid sequences (lone surrogates, broken UTF-8) become U+FFFD instead of failing.
std::string WideToUtf8(std::u16string_view text);
std::u16string Utf8ToWide(std::string_view text);

// ASCII lower case, the C locale's mapping.
std::string ToLowerAscii(std::string_view text);

std::string& TrimLeft(std::string& text);
std::string& TrimRight(std::string& text);
std::u16string& TrimLeftW(std::u16string& text);
std::u16string& TrimRightW(std::u16string& text);

// Removes "//" line comments and "/*" ... "*/" comments wherever they stand.
void StripComments(std::u16string& text);

std::string GetFileExtension(std::string_view name);
void SplitFileName(std::string_view name, std::string& stem, std::string& extension);
void ReplaceExtension(std::string& result, std::string_view name, std::string_view suffix);

void FlattenWhitespace(std::string& text);
// Text after the last line feed is not a line.
void SplitLines(const std::string& text, std::vector<std::string>& lines);
void SplitLinesW(const std::u16string& text, std::vector<std::u16string>& lines);

// "mm:ss" below one hour, else "hh:mm:ss".
void FormatSeconds(int32_t seconds, std::u16string& out);

// "\u" + eight hex digits becomes the four bytes they spell. Decoded bytes are never scanned
// again, so an escape that decodes to another escape stays as decoded.
void DecodeHexEscapes(std::string& text);
std::string UrlEncode(std::string_view text);
void ReplaceAll(std::string& text, std::string_view pattern, std::string_view replacement);
void ReplaceAll(std::u16string& text, std::u16string_view pattern, std::u16string_view replacement);

} // namespace Engine
