#pragma once
// Keeps a save that was read in part as it was, beside itself ("settings.txt.damaged"), before
// the first write over it. There is one copy per file: a later damaged read replaces it only when
// the file was saved again after the write that followed the copy (the player's progress was
// saved in between), so the copy holds the latest state that did not read whole and is never
// replaced by the game's own fallback. That state is in a name, not in modification times, which
// a restore from a backup changes: beside a new copy lies a marker ("settings.txt.damaged.keep"),
// and the first save that is not the write over the damaged file removes it. A copy without its
// marker, as installs before the marker have, counts as one the file was saved after.

#include <string>

namespace Engine
{

class DamagedCopy
{
public:
    static constexpr const char* kSuffix = ".damaged";
    // Beside the copy until the file is saved again after the write that followed it.
    static constexpr const char* kKeepSuffix = ".damaged.keep";

    // Before a write over the file at `path`, whose read fell back for `reason`: keeps the file
    // unless a copy from before is to stay, and logs which. False, with the reason, when the copy
    // is due and could not be made: the file must not be written over then.
    [[nodiscard]] static bool KeepBefore(const std::string& path, const std::string& reason,
                                         std::string& failure);
    // After a good write over the file: `overDamaged` for the write that followed a damaged
    // read, which the copy is matched with; any other write counts as a later save.
    static void AfterSave(const std::string& path, bool overDamaged);
};

} // namespace Engine
