/*
 * Keeps the achievements in one registry keyed by Id and moves their progress to and from a file.
 * LoadDescriptions builds the registry by mapping each section's tag to a class, and LoadProgress
 * then hands each saved block to the achievement it names. That order matters, because progress
 * for an Id not yet registered is skipped. The registry owns the achievements, so clearing it
 * destroys them and disconnects their listeners.
 */
#include "game/profile/achievements/AchievementManager.h"

#include "Engine/Desc/DescNode.h"
#include "Engine/Desc/DescWriter.h"
#include "Engine/Files/FileSystem.h"
#include "game/profile/SaveCheck.h"
#include "game/profile/achievements/AllBoostersAchievement.h"
#include "game/profile/achievements/ChainAchievement.h"
#include "game/profile/achievements/ChainsInRowAchievement.h"
#include "game/profile/achievements/CompleteLevelsAchievement.h"
#include "game/profile/achievements/CreateBonusesAchievement.h"
#include "game/profile/achievements/DestroyChipsAchievement.h"
#include "game/profile/achievements/DestroyObstaclesAchievement.h"
#include "game/profile/achievements/DestroyTilesAchievement.h"
#include "game/profile/achievements/MatchWithBonusesAchievement.h"
#include "game/profile/achievements/ScoreForTurnAchivevement.h"
#include "game/profile/achievements/StarsAchievement.h"
#include "game/profile/achievements/UseBoosterAchievement.h"
#include "game/values/DescFile.h"

#include <string_view>

namespace
{

const char* const kDescriptionFile = "ad.desc";
const char* const kProgressFile = "ap.txt";
const char* const kProgressTag = "<Progress>";
// The first key of a progress block, which names its achievement.
const char* const kIdKey = "Id";

// Gives each class a function of the same signature, so that the table can hold plain function
// pointers.
template <typename T> std::unique_ptr<Achievement> Make()
{
    return std::make_unique<T>();
}

struct AchievementClass
{
    std::string_view tag;
    std::unique_ptr<Achievement> (*make)();
};

// Tags are compared whole, brackets included, so the spelling here must be that of the file's
// sections. A new achievement class needs a row here to be created.
constexpr AchievementClass kClasses[] = {
    {"<StarsAchievement>", Make<StarsAchievement>},
    {"<CompleteLevelsAchievement>", Make<CompleteLevelsAchievement>},
    {"<DestroyChipsAchievement>", Make<DestroyChipsAchievement>},
    {"<ChainAchievement>", Make<ChainAchievement>},
    {"<DestroyTilesAchievement>", Make<DestroyTilesAchievement>},
    {"<DestroyObstaclesAchievement>", Make<DestroyObstaclesAchievement>},
    {"<ScoreForTurnAchivevement>", Make<ScoreForTurnAchivevement>},
    {"<ChainsInRowAchievement>", Make<ChainsInRowAchievement>},
    {"<CreateBonusesAchievement>", Make<CreateBonusesAchievement>},
    {"<MatchWithBonusesAchievement>", Make<MatchWithBonusesAchievement>},
    {"<UseBoosterAchievement>", Make<UseBoosterAchievement>},
    {"<AllBoostersAchievement>", Make<AllBoostersAchievement>},
};

std::unique_ptr<Achievement> MakeForTag(std::string_view tag)
{
    for (const AchievementClass& achievementClass : kClasses)
    {
        if (achievementClass.tag == tag)
        {
            return achievementClass.make();
        }
    }
    // LoadDescriptions takes null as a tag it does not know and leaves that section out.
    return nullptr;
}

} // namespace

AchievementManager::Registry& AchievementManager::Achievements()
{
    static Registry registry;
    return registry;
}

void AchievementManager::Init()
{
    // The registry is a local static built on first use, so this call fixes the moment it comes
    // into being.
    Achievements();
}

void AchievementManager::Shutdown()
{
    // Destroys the achievements now, so their disconnects do not wait for the destruction of
    // statics at program exit.
    Clear();
}

void AchievementManager::Clear()
{
    Achievements().clear();
}

// The registry keeps ownership, so the pointer is valid only until the next Clear, which
// LoadDescriptions also calls.
Achievement* AchievementManager::Find(const std::string& id)
{
    const auto found = Achievements().find(id);
    return found != Achievements().end() ? found->second.get() : nullptr;
}

void AchievementManager::LoadDescriptions()
{
    // Without this, achievements from an earlier load would stay and the new ones with the same Id
    // would be dropped. Progress held in memory goes too, so LoadProgress has to follow.
    Clear();
    Engine::DescNode document(ReadScrambledText(kDescriptionFile));
    ForEachBlock(document,
                 [](const std::string& tag, const Engine::DescNode& section)
                 {
                     std::unique_ptr<Achievement> achievement = MakeForTag(tag);
                     if (achievement == nullptr)
                     {
                         return;
                     }
                     achievement->Load(section);
                     // A duplicate is destroyed here, and its listeners with it.
                     Achievements().try_emplace(achievement->Id, std::move(achievement));
                 });
}

void AchievementManager::LoadProgress()
{
    // Every block is read whatever its tag; the writer writes only this one.
    SaveCheck check(kProgressFile, {kProgressTag});
    // With no saved text the achievements stay as the descriptions made them.
    if (check.Text().empty())
    {
        return;
    }
    const Engine::DescNode document = check.Document();
    ForEachBlock(document,
                 [](const std::string&, const Engine::DescNode& block)
                 {
                     std::string id;
                     block.GetString(kIdKey, id);
                     if (Achievement* achievement = Find(id))
                     {
                         achievement->LoadProgress(block);
                     }
                     else
                     {
                         // An achievement the descriptions no longer hold.
                         block.Skip();
                     }
                 });
}

// Rewrites the whole file from the registry, so blocks that LoadProgress skipped disappear, and
// saving before LoadProgress would replace the stored progress with fresh counters.
void AchievementManager::SaveProgress()
{
    Engine::DescWriter writer;
    for (const auto& [id, achievement] : Achievements())
    {
        Engine::DescWriter child;
        writer.BeginBlock(child, kProgressTag);
        // The id is written by the manager, not by the achievement, because LoadProgress needs it
        // to find the object that reads the rest.
        child.WriteString(kIdKey, id);
        achievement->SaveProgress(child);
        writer.EndBlock(child);
    }
    // A failed save keeps the old file.
    static_cast<void>(
        Engine::FileSystem::UserRoot.CreateAndWriteString(kProgressFile, writer.Text(), true));
}
