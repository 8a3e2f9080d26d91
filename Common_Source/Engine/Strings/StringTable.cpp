/*
 * Fills and searches one shared table of texts. Load reads a file, LoadText passes its text to
 * ParseText, and each pair found goes through Set into a vector kept sorted by key. Get and
 * GetOrEmpty find a key there by binary search and return copies.
 */
#include "Engine/Strings/StringTable.h"

#include "Engine/Core/StringUtils.h"
#include "Engine/Files/FileSystem.h"

#include <algorithm>
#include <utility>

namespace Engine
{

namespace
{

size_t SkipWhiteSpace(const std::u16string& text, size_t at, size_t end)
{
    while (at < end && IsWhiteSpace(text[at]))
    {
        ++at;
    }
    return at;
}

} // namespace

std::vector<std::pair<std::string, std::u16string>> StringTable::entries_;

void StringTable::Load(std::string_view fileName)
{
    FileNode* node = FileSystem::Find(fileName);
    std::u16string text;
    if (node != nullptr && node->ReadWideText(text, false))
    {
        LoadText(std::move(text));
    }
}

void StringTable::LoadText(std::u16string text)
{
    ParseText(std::move(text),
              [](std::string_view key, std::u16string_view value) { Set(key, value); });
}

// The views given to `visit` point into local strings and are valid during that call alone; Set
// copies them.
void StringTable::ParseText(std::u16string text, const EntryVisitor& visit)
{
    constexpr size_t npos = std::u16string::npos;
    StripComments(text);
    // One line end serves the whole text: "\r" is used when there is no "\n" anywhere.
    const char16_t lineEnd = text.find(u'\n') != npos ? u'\n' : u'\r';
    size_t p = 0;
    while (true)
    {
        p = SkipWhiteSpace(text, p, text.size());
        if (p >= text.size())
        {
            return;
        }
        const size_t end = std::min(text.find(lineEnd, p), text.size());
        const size_t equals = text.find(u'=', p);
        // The "=" lies on a later line or, as npos, nowhere; this line has no pair and is skipped.
        if (equals >= end)
        {
            p = end + 1;
            continue;
        }
        std::string key = NarrowToAscii(std::u16string_view(text).substr(p, equals - p));
        TrimRight(key);
        // For "greet = Hi\n", `equals` is 6, `start` 8 and `end` 10, which gives "Hi" for "greet".
        const size_t start = SkipWhiteSpace(text, equals + 1, end);
        if (start < end && text[start] == u'{')
        {
            // A braced text runs to the next "}", over line ends; the rest of that line is ignored.
            const size_t close = std::min(text.find(u'}', start + 1), text.size());
            visit(key, std::u16string_view(text).substr(start + 1, close - start - 1));
            p = std::min(text.find(lineEnd, close), text.size()) + 1;
            continue;
        }
        visit(key, std::u16string_view(text).substr(start, end - start));
        p = end + 1;
    }
}

// The pointer leads into the table, so a later Set or Clear may invalidate it.
const std::u16string* StringTable::Lookup(std::string_view key)
{
    const auto at =
        std::lower_bound(entries_.begin(), entries_.end(), key,
                         [](const auto& entry, std::string_view k) { return entry.first < k; });
    return at != entries_.end() && at->first == key ? &at->second : nullptr;
}

std::u16string StringTable::Get(std::string_view key)
{
    const std::u16string* text = Lookup(key);
    return text != nullptr ? *text : StringToWide(key);
}

// An absent key and a key with an empty text give the same answer.
std::u16string StringTable::GetOrEmpty(std::string_view key)
{
    const std::u16string* text = Lookup(key);
    return text != nullptr ? *text : std::u16string();
}

void StringTable::Set(std::string_view key, std::u16string_view text)
{
    const auto at =
        std::lower_bound(entries_.begin(), entries_.end(), key,
                         [](const auto& entry, std::string_view k) { return entry.first < k; });
    if (at != entries_.end() && at->first == key)
    {
        at->second = text;
        return;
    }
    // `at` is the first entry with a greater key, so inserting there keeps the order that both
    // binary searches need.
    entries_.emplace(at, std::string(key), std::u16string(text));
}

void StringTable::Clear()
{
    entries_.clear();
}

} // namespace Engine
