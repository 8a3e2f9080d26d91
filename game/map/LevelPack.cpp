/*
 * Holds the levels of one map stage and the player's progress on them, and decides what a pass
 * opens inside that stage. Lookups by LevelId go through one path: the number is turned into an
 * index in the main list, and the kind then picks that main entry or the extra entry with the same
 * id. Queries and setters share this path, so an unknown level ends as a null entry which each of
 * them tolerates. Read must run before ReadProgress, because it rebuilds the lists with zero
 * progress and the saved values are then laid over them by position.
 */
#include "game/map/LevelPack.h"

#include "Engine/Core/Saturating.h"
#include "game/profile/SaveLimits.h"

#include <algorithm>

namespace
{

using EntryList = std::vector<LevelProgressEntry>;

void ReadLevelList(const Engine::DescNode& section, const char* key, EntryList& list)
{
    // Reading again discards the progress held in the list and leaves pointers to its old entries
    // dangling.
    list.clear();
    std::vector<int32_t> ids;
    section.GetIntList(key, ids);
    for (const int32_t id : ids)
    {
        list.push_back(LevelProgressEntry{id, 0, 0});
    }
}

LevelProgressEntry* FindById(EntryList& list, int32_t id)
{
    const auto at = std::find_if(list.begin(), list.end(),
                                 [&](const LevelProgressEntry& entry) { return entry.Id == id; });
    return at != list.end() ? &*at : nullptr;
}

void Open(LevelProgressEntry* entry)
{
    if (entry != nullptr)
    {
        // Taking the maximum makes opening repeatable: a locked 0 becomes 1, while a passed level
        // at 3 keeps its stars.
        entry->Progress = std::max(entry->Progress, 1);
    }
}

// The i-th values of both lists, 0 where a list is short; values past the entries are dropped.
void ReadProgressList(const Engine::DescNode& section, const char* progressKey,
                      const char* triesKey, EntryList& list)
{
    std::vector<int32_t> progress;
    std::vector<int32_t> tries;
    section.GetIntList(progressKey, progress);
    section.GetIntList(triesKey, tries);
    // A save may hold fewer values than the pack has levels. With three entries and saved progress
    // 4, 2 the third entry reads 0 and stays locked.
    const auto valueAt = [](const std::vector<int32_t>& values, size_t i)
    { return i < values.size() ? values[i] : 0; };
    for (size_t i = 0; i < list.size(); ++i)
    {
        list[i].Progress = SaveLimits::Held(section, progressKey, valueAt(progress, i), 0,
                                            SaveLimits::MaxLevelProgress);
        list[i].Tries =
            SaveLimits::Held(section, triesKey, valueAt(tries, i), 0, SaveLimits::MaxCount);
    }
}

void WriteProgressList(Engine::DescWriter& writer, const char* progressKey, const char* triesKey,
                       const EntryList& list)
{
    // No ids are written, only values in entry order, so reordering the levels or inserting one in
    // the middle of a pack's list would hand saved progress to the wrong levels. Appending at the
    // end keeps old saves aligned.
    std::vector<int32_t> progress;
    std::vector<int32_t> tries;
    for (const LevelProgressEntry& entry : list)
    {
        progress.push_back(entry.Progress);
        tries.push_back(entry.Tries);
    }
    writer.WriteIntList(progressKey, progress);
    writer.WriteIntList(triesKey, tries);
}

// The saved progress of each kind of level with its list, in the order they are written.
struct ProgressKeys
{
    const char* progressKey;
    const char* triesKey;
    // A pointer to member, so this one table serves every pack through this->*list, and reading
    // and writing cannot drift apart in their keys.
    EntryList LevelPack::*list;
};
// Comics have no row here, so their progress is not saved; IsOpen asks the main level instead.
const ProgressKeys kProgressKeys[] = {
    {"ProgressMain", "TriesMain", &LevelPack::Levels},
    {"ProgressAlchemy", "TriesAlchemy", &LevelPack::Alchemy},
    {"ProgressBranch", "TriesBranch", &LevelPack::Branches},
};

} // namespace

LevelPack::LevelPack(const Engine::DescNode& section)
{
    Read(section);
}

void LevelPack::Read(const Engine::DescNode& section)
{
    section.GetString(NameKey, Name);
    section.GetInt("Type", Type);
    ReadLevelList(section, "Levels", Levels);
    ReadLevelList(section, "Alchemy", Alchemy);
    ReadLevelList(section, "Branches", Branches);
    ReadLevelList(section, "Comics", Comics);
}

int32_t LevelPack::GetLevelIdAt(int32_t index) const
{
    const LevelProgressEntry* entry = GetEntry(index, LevelKind::Match3);
    return entry != nullptr ? entry->Id : 0;
}

int32_t LevelPack::GetFirstLevelId() const
{
    return GetLevelIdAt(0);
}

std::string LevelPack::GetLevelName(const LevelId& level) const
{
    // The name is built from the id alone, so the membership check is what keeps this from naming
    // a level of another pack.
    return HasEntry(level) ? LevelId::ToName(level) : std::string();
}

std::string LevelPack::GetLastLevelName() const
{
    return Levels.empty() ? std::string()
                          : LevelId::ToName(LevelId{Levels.back().Id, LevelKind::Match3});
}

int32_t LevelPack::FindIndex(int32_t number) const
{
    const auto at =
        std::find_if(Levels.begin(), Levels.end(),
                     [&](const LevelProgressEntry& entry) { return entry.Id == number; });
    return at != Levels.end() ? static_cast<int32_t>(at - Levels.begin()) : -1;
}

LevelProgressEntry* LevelPack::GetEntry(int32_t index, int32_t kind)
{
    // The index counts main levels whatever the kind. FindIndex's -1 is caught here, which lets
    // Find pass its result on unchecked.
    if (index < 0 || static_cast<size_t>(index) >= Levels.size())
    {
        return nullptr;
    }
    LevelProgressEntry& main = Levels[static_cast<size_t>(index)];
    switch (kind)
    {
    case LevelKind::Match3:
        return &main;
    case LevelKind::Alchemy:
        // Extra levels are matched by id, not by position: with mains 10, 11, 12 and alchemy 12,
        // index 2 finds the first alchemy entry and index 0 finds none.
        return FindById(Alchemy, main.Id);
    case LevelKind::Branch:
        return FindById(Branches, main.Id);
    case LevelKind::Comics:
        return FindById(Comics, main.Id);
    default:
        return nullptr;
    }
}

const LevelProgressEntry* LevelPack::GetEntry(int32_t index, int32_t kind) const
{
    // The cast lets both overloads share one lookup; the non-const one modifies nothing itself,
    // and the result is const again on return.
    return const_cast<LevelPack*>(this)->GetEntry(index, kind);
}

LevelProgressEntry* LevelPack::Find(const LevelId& level)
{
    return GetEntry(FindIndex(level.number), level.kind);
}

const LevelProgressEntry* LevelPack::Find(const LevelId& level) const
{
    return GetEntry(FindIndex(level.number), level.kind);
}

bool LevelPack::HasEntry(const LevelId& level) const
{
    return Find(level) != nullptr;
}

bool LevelPack::IsOpen(const LevelId& level) const
{
    const LevelId asked =
        level.kind == LevelKind::Comics ? LevelId{level.number, LevelKind::Match3} : level;
    const LevelProgressEntry* entry = Find(asked);
    return entry != nullptr && entry->Progress >= 1;
}

bool LevelPack::IsPassed(const LevelId& level) const
{
    const LevelProgressEntry* entry = Find(level);
    return entry != nullptr && entry->Progress >= 2;
}

bool LevelPack::IsPassed(const LevelPack* pack, const LevelId& level)
{
    return pack != nullptr && pack->IsPassed(level);
}

int32_t LevelPack::GetStars(const LevelId& level) const
{
    const LevelProgressEntry* entry = Find(level);
    // Progress is stars plus one, so 4 gives 3 stars. Locked 0 is handled apart, as it would
    // otherwise give -1.
    return entry != nullptr && entry->Progress >= 1 ? entry->Progress - 1 : 0;
}

void LevelPack::SetStars(const LevelId& level, int32_t stars)
{
    if (LevelProgressEntry* entry = Find(level))
    {
        // A worse replay changes nothing: at progress 4, one star offers 2 and 4 stays. Zero stars
        // gives 1, which opens a level without passing it.
        entry->Progress = std::max(entry->Progress, stars + 1);
    }
}

void LevelPack::AddTry(const LevelId& level)
{
    LevelProgressEntry* entry = Find(level);
    // Tries freeze at the first pass, so the order matters: a try added after SetStars has
    // recorded a star is not counted.
    if (entry != nullptr && entry->Progress < 2)
    {
        Engine::SaturatingIncrement(entry->Tries);
    }
}

int32_t LevelPack::GetTries(const LevelId& level) const
{
    const LevelProgressEntry* entry = Find(level);
    return entry != nullptr ? entry->Tries : 0;
}

void LevelPack::OpenFirstLevel()
{
    Open(GetEntry(0, LevelKind::Match3));
}

bool LevelPack::AllOpen() const
{
    for (int32_t index = 0; index < static_cast<int32_t>(Levels.size()); ++index)
    {
        const LevelProgressEntry* alchemy = GetEntry(index, LevelKind::Alchemy);
        // A main level without an alchemy entry needs only itself to be open.
        if (Levels[static_cast<size_t>(index)].Progress < 1 ||
            (alchemy != nullptr && alchemy->Progress < 1))
        {
            return false;
        }
    }
    return true;
}

LevelId LevelPack::LastLevelWith(int32_t progress) const
{
    // Scanning from the back finds the furthest level even if an earlier one falls short. With
    // progress 3, 2, 1 on mains 1, 2, 3, asking for 2 gives level 2 and asking for 1 gives level
    // 3.
    for (int32_t index = static_cast<int32_t>(Levels.size()) - 1; index >= 0; --index)
    {
        const LevelProgressEntry& main = Levels[static_cast<size_t>(index)];
        if (main.Progress >= progress)
        {
            const LevelProgressEntry* alchemy = GetEntry(index, LevelKind::Alchemy);
            const bool alchemyToo = alchemy != nullptr && alchemy->Progress >= progress;
            return LevelId{main.Id, alchemyToo ? LevelKind::Alchemy : LevelKind::Match3};
        }
    }
    return LevelId{};
}

LevelId LevelPack::LastOpenLevel() const
{
    return LastLevelWith(1);
}

LevelId LevelPack::LastPassedLevel() const
{
    return LastLevelWith(2);
}

void LevelPack::OnLevelPassed(const LevelId& passed, LevelId& reported)
{
    const int32_t index = FindIndex(passed.number);
    if (index < 0)
    {
        return;
    }
    const LevelProgressEntry* alchemy = GetEntry(index, LevelKind::Alchemy);
    // Pending means not yet passed, whether locked or open. It is taken before the opening below,
    // which cannot change it, since Open raises progress only to 1.
    const bool alchemyPending = alchemy != nullptr && alchemy->Progress < 2;
    if (passed.kind == LevelKind::Match3 || passed.kind == LevelKind::Alchemy)
    {
        Open(GetEntry(index, LevelKind::Alchemy));
        Open(GetEntry(index, LevelKind::Branch));
        // The alchemy level guards the way on. If main 5 has one, passing 5 opens it and reports
        // alchemy 5; once that is passed too, main 6 opens and is reported. On the pack's last
        // level the index runs past the end and Open ignores the null entry.
        if (!alchemyPending)
        {
            Open(GetEntry(index + 1, LevelKind::Match3));
        }
    }
    reported = alchemyPending ? LevelId{passed.number, LevelKind::Alchemy}
                              : LevelId{Engine::SaturatingAdd(passed.number, 1), LevelKind::Match3};
}

void LevelPack::ReadProgress(const Engine::DescNode& section)
{
    for (const ProgressKeys& keys : kProgressKeys)
    {
        ReadProgressList(section, keys.progressKey, keys.triesKey, this->*keys.list);
    }
}

void LevelPack::WriteProgress(Engine::DescWriter& writer) const
{
    writer.WriteString(NameKey, Name);
    for (const ProgressKeys& keys : kProgressKeys)
    {
        WriteProgressList(writer, keys.progressKey, keys.triesKey, this->*keys.list);
    }
}
