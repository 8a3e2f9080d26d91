#pragma once
// Keeps a save that was read in part as it was, beside itself, before the first write over it.
// The first damage is kept as "settings.txt.damaged", which holds the player's values from before
// any fallback and is never replaced; each later damage gets a copy of its own beside it
// ("settings.txt.damaged.2", ".3", ...) up to a small bound, after which the copies from before
// stay and the newest damage is only logged. A damaged file that one of the copies already holds
// byte for byte (a write over it failed, and the next start read it again) adds none.

#include <string>

namespace Engine
{

class DamagedCopy
{
public:
    static constexpr const char* kSuffix = ".damaged";
    // Copies of one file at most: the first and those of later damage.
    static constexpr int kMaxCopies = 5;

    // Where copy `number` (1 for the first, up to kMaxCopies) of the file at `path` lies.
    static std::string CopyPath(const std::string& path, int number);

    // Before a write over the file at `path`, whose read fell back for `reason`: keeps the file
    // in a copy of its own unless a copy holds it already or all are taken, and logs which. False,
    // with the reason, when a copy is due and could not be made: the file must not be written
    // over then.
    [[nodiscard]] static bool KeepBefore(const std::string& path, const std::string& reason,
                                         std::string& failure);
};

} // namespace Engine
