#pragma once

#include "game/values/LevelProgress.h"

// The level progress as the level packs and the score table answer and record it; the assembly
// plugs it in at start.
class LevelPacksProgress final : public LevelProgress
{
public:
    LevelId LastOpenLevel() const override;
    LevelId LastPassedLevel() const override;
    int32_t LastPassedAlchemyLevel() const override;
    bool IsPassed(const LevelId& level) const override;
    int32_t Stars(const LevelId& level) const override;
    int32_t Tries(const LevelId& level) const override;
    LevelId NextLevel(const LevelId& level) const override;
    void AddTry(const LevelId& level) override;
    void SetStars(const LevelId& level, int32_t stars) override;
    LevelId AdvanceAfterPass(const LevelId& passed) override;
    bool SetBestScore(const std::string& player, const std::string& levelFile,
                      int32_t score) override;
    bool SaveScores() override;
};

// The one the program plugs in.
LevelPacksProgress& TheLevelPacksProgress();
