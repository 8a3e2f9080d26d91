#pragma once
// Tells a save that did not read whole, so that the file system keeps it as "<name>.damaged"
// before the game's fallback is written over it. Each reader names what its writer always
// writes; a desc text that lacks any of it, or holds a line the desc reader had to pass over (at
// any block depth a save has), fell back on defaults or stopped early. A file that reads whole
// only when it is not descrambled is damaged as "not scrambled": the game reads it descrambled,
// so it fell back. A missing or empty file is no damage: there is nothing to keep. Garbage that
// leaves every line and key in place (a garbled name, a changed digit) makes no reader fall back
// and is taken as it is.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class SaveCheck
{
public:
    // What a desc save's writer always writes at the top level.
    struct Shape
    {
        std::vector<std::string_view> Keys;
        std::vector<std::string_view> Blocks;
    };

    // Why a text did not read whole, or "" for a clean read.
    using Problem = std::function<std::string(const std::string& text)>;

    // After a read of the narrow scrambled save `fileName` that gave `text`.
    static void CheckDesc(const std::string& fileName, const std::string& text, const Shape& shape);
    // The same for a UTF-16 desc save.
    static void CheckWideDesc(const std::string& fileName, const std::u16string& text,
                              const Shape& shape);
    // A narrow scrambled save of another format, with the format's own test.
    static void CheckText(const std::string& fileName, const std::string& text,
                          const Problem& problem);

    // Why a desc text did not read whole, or "".
    static std::string DescProblem(const std::string& text, const Shape& shape);
    static std::string WideDescProblem(const std::u16string& text, const Shape& shape);
};
