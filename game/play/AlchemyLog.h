#pragma once
// The reactions the player has performed, in the order of discovery, kept across runs in the
// per-user file "alchemylog.txt" and saved after every newly logged reaction.

#include <cstdint>
#include <string>
#include <vector>

struct AlchemyReaction;

class AlchemyLog
{
public:
    static constexpr const char* kFileName = "alchemylog.txt";

    // LoadFile of "alchemylog.txt".
    static void Load();
    // A key the file lacks keeps its value; a missing file leaves the log as it is.
    static void LoadFile(const std::string& fileName);
    // Both keys, scrambled, into the per-user folder.
    [[nodiscard]] static bool Save(const std::string& fileName);
    // The text Save writes.
    static std::string Text();
    // Refused (false) when the key is logged and duplicates are not allowed; otherwise appended
    // and saved at once.
    static bool LogReaction(int32_t key);
    // An ingredient of a logged key, or the result of its reaction unless that reaction is
    // hidden (unlock level above 9999).
    static bool IsElementDiscovered(int32_t element);
    // The reaction of exactly that key when its result shows (unlock level at most 9999); none
    // otherwise.
    static const AlchemyReaction* VisibleReaction(int32_t key);
    // Empty, duplicates refused: the state at program start.
    static void Reset();

    // Keys as read or performed, unchecked: a key that names no element is kept in the file.
    static std::vector<int32_t> LoggedKeys;
    static bool AllowDuplicateReactions;
};
