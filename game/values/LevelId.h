#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

// The kind of a level (LevelId::kind). A namespace of plain ints like LevelMode, since the saves,
// the level lists and the settings store the number.
namespace LevelKind
{
enum : int32_t
{
    Match3 = 0,
    Alchemy = 1,
    // A match-3 level's variant beside the main path.
    Branch = 2,
    // A comics page, shown from the map like a level.
    Comics = 3,
};
// The kinds above, from Match3 to Comics.
constexpr int32_t kCount = 4;
} // namespace LevelKind

// A level: its number within its kind and its LevelKind. {-1, Match3} is none. The name is also
// the stem of the level file.
struct LevelId
{
    int32_t number = -1;
    int32_t kind = LevelKind::Match3;

    bool operator==(const LevelId&) const = default;
    // The "later level" order: number first, then kind.
    auto operator<=>(const LevelId&) const = default;

    // "level007", "alchemy123", "level012branch", "comics005".
    static std::string ToName(const LevelId& id);
    // The name + ".lvl".
    static std::string ToFileName(const LevelId& id);
    // The extension is dropped first; prefixes are matched case-sensitively; {-1, 0} when none.
    static LevelId FromName(std::string_view name);
};

// The level being played or about to be played.
extern LevelId CurrentLevelId;
