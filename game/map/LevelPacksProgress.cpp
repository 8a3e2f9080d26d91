/*
 * Gives object access to the static level packs and the score table. It keeps no progress itself:
 * each call finds the pack by level number and forwards to it, or turns an out argument into a
 * return value. A level in no pack reads as not passed, with no stars or tries.
 */
#include "game/map/LevelPacksProgress.h"

#include "game/map/LevelPack.h"
#include "game/map/LevelPacks.h"
#include "game/map/ScoresTable.h"

LevelPacksProgress& TheLevelPacksProgress()
{
    // Built on the first call and shared by all callers afterwards.
    static LevelPacksProgress progress;
    return progress;
}

LevelId LevelPacksProgress::LastOpenLevel() const
{
    LevelId level;
    LevelPacks::LastOpenLevel(level);
    return level;
}

LevelId LevelPacksProgress::LastPassedLevel() const
{
    LevelId level;
    LevelPacks::LastPassedLevel(level);
    return level;
}

int32_t LevelPacksProgress::LastPassedAlchemyLevel() const
{
    return LevelPacks::LastPassedAlchemyLevelId();
}

bool LevelPacksProgress::IsPassed(const LevelId& level) const
{
    // The static overload accepts the null pack of an unknown number.
    return LevelPack::IsPassed(LevelPacks::FindByLevelId(level.number), level);
}

int32_t LevelPacksProgress::Stars(const LevelId& level) const
{
    const LevelPack* pack = LevelPacks::FindByLevelId(level.number);
    return pack != nullptr ? pack->GetStars(level) : 0;
}

int32_t LevelPacksProgress::Tries(const LevelId& level) const
{
    const LevelPack* pack = LevelPacks::FindByLevelId(level.number);
    return pack != nullptr ? pack->GetTries(level) : 0;
}

LevelId LevelPacksProgress::NextLevel(const LevelId& level) const
{
    LevelId next;
    LevelPacks::NextLevel(level, next);
    return next;
}

void LevelPacksProgress::AddTry(const LevelId& level)
{
    if (LevelPack* pack = LevelPacks::FindByLevelId(level.number))
    {
        pack->AddTry(level);
    }
}

void LevelPacksProgress::SetStars(const LevelId& level, int32_t stars)
{
    if (LevelPack* pack = LevelPacks::FindByLevelId(level.number))
    {
        // Has to precede AdvanceAfterPass for the same level, which compares against recorded
        // progress.
        pack->SetStars(level, stars);
    }
}

LevelId LevelPacksProgress::AdvanceAfterPass(const LevelId& passed)
{
    // Keeps its default value when the pass opens nothing by the rules, so callers can test for
    // number -1.
    LevelId opened;
    LevelPacks::AdvanceAfterPass(passed, opened);
    return opened;
}

bool LevelPacksProgress::SetBestScore(const std::string& player, const std::string& levelFile,
                                      int32_t score)
{
    // Best scores are keyed by player and level file and live outside the packs, hence the
    // separate SaveScores.
    return ScoresTable::SetBest(player, levelFile, score);
}

bool LevelPacksProgress::SaveScores()
{
    return ScoresTable::Save();
}
