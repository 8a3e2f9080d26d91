#pragma once
// Every text the player sees: one table from narrow keys to UTF-16 texts, filled at start-up from
// the string files of the current language. A missing key shows as itself.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine
{

class StringTable
{
public:
    // Finds the file (language variant first), reads it as UTF-16 without descrambling and adds
    // its keys; a key defined again replaces the earlier text. A missing file adds nothing.
    static void Load(std::string_view fileName);
    using EntryVisitor = std::function<void(std::string_view key, std::u16string_view text)>;

    // Adds the keys of one string file's text.
    static void LoadText(std::u16string text);
    // Each key and text of one string file's text, in file order, without adding them.
    static void ParseText(std::u16string text, const EntryVisitor& visit);
    // The key widened byte by byte when it is absent.
    static std::u16string Get(std::string_view key);
    static std::u16string GetOrEmpty(std::string_view key);
    static void Set(std::string_view key, std::u16string_view text);
    static void Clear();

private:
    static const std::u16string* Lookup(std::string_view key);

    // Sorted by key in byte order; each key once.
    static std::vector<std::pair<std::string, std::u16string>> entries_;
};

} // namespace Engine
