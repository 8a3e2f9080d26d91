#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

// A level: its number within its kind and the kind (0 match-3, 1 alchemy, 2 branch, 3 comics).
// {-1, 0} is none. The name is also the stem of the level file.
struct LevelId
{
    int32_t number = -1;
    int32_t kind = 0;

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
