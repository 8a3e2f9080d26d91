#pragma once

#include "game/values/LevelId.h"

#include <cstdint>
#include <string>

// The player's way through the level packs as the floors below the map see it: what the profile,
// the scene framework and play read, and the writes of a level's end. The map's level packs
// answer it (the assembly plugs them in at start); until then nothing is open or passed and the
// writes go nowhere. It answers rather than holds a copy: stars, tries and passes are per level,
// and a copy would have to follow every change of every pack.
class LevelProgress
{
public:
    virtual ~LevelProgress() = default;

    // The last open and the last passed level of the game; {-1, 0} when none.
    virtual LevelId LastOpenLevel() const = 0;
    virtual LevelId LastPassedLevel() const = 0;
    // The number of the last passed alchemy level, 0 when none.
    virtual int32_t LastPassedAlchemyLevel() const = 0;
    // The level's pass, stars and tries; false and 0 for a level of no pack.
    virtual bool IsPassed(const LevelId& level) const = 0;
    virtual int32_t Stars(const LevelId& level) const = 0;
    virtual int32_t Tries(const LevelId& level) const = 0;
    // The level after this one in play order, open or not; number -1 when none.
    virtual LevelId NextLevel(const LevelId& level) const = 0;

    // A level's end: a try, the stars won, what the pass opens (number -1 when nothing), the
    // player's best score (true when it is new) and the score table written (false when the
    // write failed).
    virtual void AddTry(const LevelId& level) = 0;
    virtual void SetStars(const LevelId& level, int32_t stars) = 0;
    virtual LevelId AdvanceAfterPass(const LevelId& passed) = 0;
    virtual bool SetBestScore(const std::string& player, const std::string& levelFile,
                              int32_t score) = 0;
    virtual bool SaveScores() = 0;

    // The progress every floor reads; the assembly sets it once at start.
    static LevelProgress& Current();
    static void Use(LevelProgress& progress);
};
