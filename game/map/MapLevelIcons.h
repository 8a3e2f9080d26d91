#pragma once

#include "game/shell/LevelId.h"

#include <string>
#include <vector>

// One "<MapLevelIcon>" record: which icons the pass of a level reveals, and how fast.
struct MapLevelIcon
{
    LevelId Level;
    LevelId LastLevelIcon;
    float StartDelay = 0.0f;
    float IconDelay = 500.0f;
    float NextIconMultiplier = 1.0f;
};

// The level icons that a just-passed level opens, revealed one after another on the map. The
// map reads the reveal state to hide icons not yet revealed; the records and the reveal itself
// come with the map's post-level sequence, so meanwhile nothing is hidden.
class MapLevelIcons
{
public:
    // Reads every "<MapLevelIcon>" section of the file; nothing yet.
    static void Load(const std::string& fileName);
    // Starts the reveal of the record whose Level is the level; nothing yet.
    static void Start(const LevelId& level, bool skipStartDelay);
    // Reveals the next icon when a reveal timer runs out; nothing yet.
    static void Advance();
    // Whether icons after the revealed level are hidden: a revealed level inside the records.
    static bool HidesIcons();
    // Back to the start state (tests and shutdown).
    static void Reset();

    static std::vector<MapLevelIcon> Records;
    // -1 counts as past the last record.
    static size_t RecordIndex;
    static float StartTimer;
    static float IconTimer;
    static float Multiplier;
    static LevelId RevealedLevel;
};
