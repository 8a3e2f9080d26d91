/*
 * Keeps the performed reactions as integer keys in static state, carries them to and from a keyed
 * text document, and tells which elements they reveal. A key packs its two ingredients as first *
 * kKeyBase + second, so division and remainder take it apart again. LogReaction appends to the
 * list and writes the whole list out, so the file has to be loaded before the first reaction is
 * logged, or the save replaces the earlier keys with this run's.
 */
#include "game/play/AlchemyLog.h"

#include "Engine/Desc/DescNode.h"
#include "Engine/Desc/DescWriter.h"
#include "Engine/Files/FileSystem.h"
#include "game/play/AlchemyData.h"
#include "game/profile/SaveCheck.h"
#include "game/values/DescFile.h"

#include <algorithm>

std::vector<int32_t> AlchemyLog::LoggedKeys;
bool AlchemyLog::AllowDuplicateReactions = false;

namespace
{
constexpr const char* kReactionsKey = "Reactions";
constexpr const char* kDuplicatesKey = "AllowDuplicateReactions";
} // namespace

void AlchemyLog::Load()
{
    LoadFile(kFileName);
}

void AlchemyLog::LoadFile(const std::string& fileName)
{
    SaveCheck check(fileName);
    const Engine::DescNode document = check.Document();
    document.GetIntList(kReactionsKey, LoggedKeys);
    document.GetBool(kDuplicatesKey, AllowDuplicateReactions);
}

std::string AlchemyLog::Text()
{
    Engine::DescWriter writer;
    writer.WriteIntList(kReactionsKey, LoggedKeys);
    writer.WriteBool(kDuplicatesKey, AllowDuplicateReactions);
    return writer.Text();
}

bool AlchemyLog::Save(const std::string& fileName)
{
    return Engine::FileSystem::UserRoot.CreateAndWriteString(fileName, Text(), true);
}

bool AlchemyLog::LogReaction(int32_t key)
{
    const bool logged = std::find(LoggedKeys.begin(), LoggedKeys.end(), key) != LoggedKeys.end();
    if (logged && !AllowDuplicateReactions)
    {
        return false;
    }
    LoggedKeys.push_back(key);
    // A failed save keeps the old file; the key stays logged for this run and is written with
    // the next one.
    static_cast<void>(Save(kFileName));
    return true;
}

bool AlchemyLog::IsElementDiscovered(int32_t element)
{
    // A linear scan over the log; each key can match by its left ingredient, its right one or,
    // failing both, its result, which needs a lookup in the reaction data.
    for (const int32_t key : LoggedKeys)
    {
        if (key / AlchemyData::kKeyBase == element || key % AlchemyData::kKeyBase == element)
        {
            return true;
        }
        const AlchemyReaction* reaction = VisibleReaction(key);
        if (reaction != nullptr && reaction->Result == element)
        {
            return true;
        }
    }
    return false;
}

const AlchemyReaction* AlchemyLog::VisibleReaction(int32_t key)
{
    // Null covers both an unknown key and a hidden reaction, so callers need a single test.
    const AlchemyReaction* reaction = AlchemyData::FindReactionByKey(key);
    return reaction != nullptr && reaction->UnlockLevel <= AlchemyData::kHiddenUnlockLevel
               ? reaction
               : nullptr;
}

void AlchemyLog::Reset()
{
    LoggedKeys.clear();
    AllowDuplicateReactions = false;
}
