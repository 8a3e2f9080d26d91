/*
 * Keeps the one pointer through which level progress is reached, with a do-nothing object behind
 * it at first. Use swaps the pointer and Current follows it, so callers get a valid reference even
 * before any Use.
 */
#include "game/values/LevelProgress.h"

namespace
{

// No level packs: nothing open, passed or won, and no score table.
class NoLevelProgress final : public LevelProgress
{
public:
    LevelId LastOpenLevel() const override { return {}; }
    LevelId LastPassedLevel() const override { return {}; }
    int32_t LastPassedAlchemyLevel() const override { return 0; }
    bool IsPassed(const LevelId&) const override { return false; }
    int32_t Stars(const LevelId&) const override { return 0; }
    int32_t Tries(const LevelId&) const override { return 0; }
    LevelId NextLevel(const LevelId&) const override { return {}; }
    void AddTry(const LevelId&) override {}
    void SetStars(const LevelId&, int32_t) override {}
    LevelId AdvanceAfterPass(const LevelId&) override { return {}; }
    bool SetBestScore(const std::string&, const std::string&, int32_t) override { return false; }
    bool SaveScores() override { return true; }
};

LevelProgress*& CurrentProgress()
{
    // Function statics are built on the first call, so Current also works during other files'
    // static initialisation.
    static NoLevelProgress none;
    static LevelProgress* current = &none;
    return current;
}

} // namespace

LevelProgress& LevelProgress::Current()
{
    return *CurrentProgress();
}

void LevelProgress::Use(LevelProgress& progress)
{
    // Only the address is kept: the object must outlive later Current calls.
    CurrentProgress() = &progress;
}
