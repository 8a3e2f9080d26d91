#pragma once

#include "game/values/LevelId.h"

#include <string>
#include <vector>

namespace Engine
{
class DescNode;
}

// One "<MapLevelIcon>" record: which icons the pass of a level reveals, and how fast.
struct MapLevelIcon
{
    // A missing key, or a level list of fewer than two numbers, keeps the default.
    void Read(const Engine::DescNode& block);

    LevelId Level;
    LevelId LastLevelIcon;
    float StartDelay = 0.0f;
    float IconDelay = 500.0f;
    float NextIconMultiplier = 1.0f;
};

// The level icons that a just-passed level opens, revealed one after another on the map. The
// map counts the two timers down and reads the reveal state to hide icons not yet revealed.
class MapLevelIcons
{
public:
    // Appends every "<MapLevelIcon>" section of the file; a missing file adds nothing.
    static void Load(const std::string& fileName);
    // Starts the reveal of the first record whose Level is the level; without one, the index
    // lies past the records and nothing is hidden.
    static void Start(const LevelId& level, bool skipStartDelay);
    // Reveals the next icon once a reveal timer has run out; sets the icon timer again until
    // the record's last icon is shown.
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
