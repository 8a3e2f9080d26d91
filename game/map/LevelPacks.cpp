/*
 * Keeps the packs in play order and carries progress across their borders. Load fills the list and
 * then sets the end marker, and ReadProgress lays the saved values over packs found by name, so
 * the packs must be loaded first. After a pass, AdvanceAfterPass leaves the opening to the pack
 * while it still has something locked, and otherwise looks up the following level number among the
 * packs. Everything is static state shared by all callers.
 */
#include "game/map/LevelPacks.h"

#include "Engine/Core/Saturating.h"
#include "game/values/DescFile.h"

#include <algorithm>

// Each pack is owned through its own allocation, so a LevelPack pointer handed out stays valid
// while the list grows, until Clear.
std::vector<std::unique_ptr<LevelPack>> LevelPacks::Packs;
LevelId LevelPacks::EndMarker{0, 0};

namespace
{

// The last answer other than number -1 of `query`, asked from the last pack to the first.
template <typename Query> LevelId LastOfPacks(Query query)
{
    for (auto pack = LevelPacks::Packs.rbegin(); pack != LevelPacks::Packs.rend(); ++pack)
    {
        const LevelId level = query(**pack);
        if (level.number != -1)
        {
            return level;
        }
    }
    return LevelId{};
}

} // namespace

void LevelPacks::Load(const std::string& fileName)
{
    Engine::DescNode document(ReadScrambledText(fileName));
    ForEachBlock(document, "<LevelPack>", [](const Engine::DescNode& section) { Add(section); });
    // Needs the finished list, as the marker comes from the last pack that has main levels. Load
    // does not clear first, so a second call appends.
    SetEndMarker();
}

LevelPack* LevelPacks::Add(const Engine::DescNode& section)
{
    Packs.push_back(std::make_unique<LevelPack>(section));
    return Packs.back().get();
}

void LevelPacks::Clear()
{
    Packs.clear();
    EndMarker = LevelId{0, LevelKind::Match3};
}

LevelPack* LevelPacks::FindByName(const std::string& name)
{
    for (const auto& pack : Packs)
    {
        if (pack->Name == name)
        {
            return pack.get();
        }
    }
    return nullptr;
}

LevelPack* LevelPacks::FindByLevelId(int32_t number)
{
    for (const auto& pack : Packs)
    {
        if (pack->FindIndex(number) >= 0)
        {
            return pack.get();
        }
    }
    return nullptr;
}

void LevelPacks::SetEndMarker()
{
    // A trailing pack without main levels must not make the marker the first level of the game.
    for (auto pack = Packs.rbegin(); pack != Packs.rend(); ++pack)
    {
        if (!(*pack)->Levels.empty())
        {
            // If the game's last main level is 40, the marker is 41, a number that stands for the
            // end of the game.
            EndMarker = LevelId{(*pack)->Levels.back().Id + 1, LevelKind::Match3};
            return;
        }
    }
}

void LevelPacks::WriteProgress(Engine::DescWriter& writer)
{
    for (const auto& pack : Packs)
    {
        Engine::DescWriter block;
        writer.BeginBlock(block, ProgressTag);
        pack->WriteProgress(block);
        writer.EndBlock(block);
    }
}

void LevelPacks::ReadProgress(const Engine::DescNode& document)
{
    ForEachBlock(document, ProgressTag,
                 [](const Engine::DescNode& section)
                 {
                     std::string name;
                     section.GetString(LevelPack::NameKey, name);
                     if (LevelPack* pack = FindByName(name))
                     {
                         pack->ReadProgress(section);
                     }
                     else
                     {
                         section.Skip();
                     }
                 });
    if (Packs.empty())
    {
        return;
    }
    // Comes before the search for the last open level, so a new player without saved blocks still
    // has a level to start from.
    Packs.front()->OpenFirstLevel();
    // Levels appended to the packs since the save open as if the last level had just been won.
    LevelId lastOpen;
    LastOpenLevel(lastOpen);
    LevelId dropped;
    // Acts only if the last open level is also its pack's last passed one. If 40 was the final
    // level and is passed, a newly added 41 opens here; if 40 is merely open, nothing changes. The
    // reported level is not needed.
    AdvanceAfterPass(lastOpen, dropped);
}

void LevelPacks::LastOpenLevel(LevelId& level)
{
    level = LastOfPacks([](const LevelPack& pack) { return pack.LastOpenLevel(); });
}

void LevelPacks::LastPassedLevel(LevelId& level)
{
    level = LastOfPacks([](const LevelPack& pack) { return pack.LastPassedLevel(); });
}

int32_t LevelPacks::LastPassedAlchemyLevelId()
{
    for (auto pack = Packs.rbegin(); pack != Packs.rend(); ++pack)
    {
        const auto& alchemy = (*pack)->Alchemy;
        const auto found = std::find_if(alchemy.rbegin(), alchemy.rend(),
                                        [](const LevelProgressEntry& entry)
                                        { return entry.Progress >= 2 && entry.Id != 0; });
        if (found != alchemy.rend())
        {
            return found->Id;
        }
    }
    return 0;
}

void LevelPacks::AdvanceAfterPass(const LevelId& passed, LevelId& reported)
{
    LevelPack* pack = FindByLevelId(passed.number);
    // The pass must already be recorded through SetStars, or it is not yet the last passed level.
    // Replaying an earlier level stops here, and so does replaying a main level whose alchemy
    // level is passed, since the last passed level then has the alchemy kind.
    if (pack == nullptr || !(passed == pack->LastPassedLevel()))
    {
        return;
    }
    if (!pack->AllOpen())
    {
        pack->OnLevelPassed(passed, reported);
        return;
    }
    // The pack's own rule did not run, so the passed level's extra levels open here; otherwise the
    // branch of a pack's last level without an alchemy level could never open. No stars only
    // opens, it never lowers.
    pack->SetStars(LevelId{passed.number, LevelKind::Alchemy}, 0);
    pack->SetStars(LevelId{passed.number, LevelKind::Branch}, 0);
    if (LevelPack* next = FindByLevelId(Engine::SaturatingAdd(passed.number, 1)))
    {
        next->OpenFirstLevel();
        reported = LevelId{next->GetFirstLevelId(), LevelKind::Match3};
    }
    else
    {
        reported = EndMarker;
    }
}

void LevelPacks::NextLevel(const LevelId& level, LevelId& next)
{
    const LevelPack* pack = FindByLevelId(level.number);
    if (pack == nullptr || !pack->HasEntry(level))
    {
        next.number = -1;
        return;
    }
    next = level;
    if (level.kind == LevelKind::Match3)
    {
        // Main 5 leads to alchemy 5 if the pack has it, otherwise to main 6. Any other kind goes
        // straight to the next number.
        next.kind = LevelKind::Alchemy;
        if (pack->HasEntry(next))
        {
            return;
        }
    }
    next = LevelId{Engine::SaturatingAdd(level.number, 1), LevelKind::Match3};
    // Tested before the lookup, because the marker is a valid answer that would otherwise be
    // turned into -1 when no pack holds its number.
    if (next == EndMarker)
    {
        return;
    }
    const LevelPack* following = FindByLevelId(next.number);
    if (following == nullptr || !following->HasEntry(next))
    {
        next.number = -1;
    }
}
