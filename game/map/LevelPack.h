#pragma once

#include "Engine/Desc/DescNode.h"
#include "Engine/Desc/DescWriter.h"
#include "game/values/LevelId.h"

#include <cstdint>
#include <string>
#include <vector>

// One level's progress. Id is a main level number; in the alchemy, branch and comics lists it is
// the main level the extra level hangs on.
struct LevelProgressEntry
{
    int32_t Id = 0;
    // 0 locked, 1 open, 2 or more passed with progress - 1 stars. Never decreases.
    int32_t Progress = 0;
    // Counted only while the level is not passed.
    int32_t Tries = 0;
};

// One map stage: its main levels in play order and the extra levels that hang on them, with the
// player's progress on each. Levels are addressed by LevelId; a level the pack does not hold reads
// as locked with no tries, and the setters leave it alone.
class LevelPack
{
public:
    // Names the pack in its section and in its saved progress.
    static constexpr const char* NameKey = "Name";

    // A "<LevelPack>" section.
    explicit LevelPack(const Engine::DescNode& section);

    void Read(const Engine::DescNode& section);

    // 0 when out of range.
    int32_t GetLevelIdAt(int32_t index) const;
    // 0 when the pack has no main levels.
    int32_t GetFirstLevelId() const;
    // "" when the pack does not hold the level.
    std::string GetLevelName(const LevelId& level) const;
    // "" when the pack has no main levels.
    std::string GetLastLevelName() const;
    // The index of the first main level with that number, -1 when none.
    int32_t FindIndex(int32_t number) const;
    // Kind 0 main, 1 alchemy, 2 branch, 3 comics of the main level at `index`; none otherwise.
    LevelProgressEntry* GetEntry(int32_t index, int32_t kind);
    const LevelProgressEntry* GetEntry(int32_t index, int32_t kind) const;

    bool HasEntry(const LevelId& level) const;
    // A comics page answers for its main level.
    bool IsOpen(const LevelId& level) const;
    bool IsPassed(const LevelId& level) const;
    // False without a pack.
    static bool IsPassed(const LevelPack* pack, const LevelId& level);
    int32_t GetStars(const LevelId& level) const;
    void SetStars(const LevelId& level, int32_t stars);
    void AddTry(const LevelId& level);
    int32_t GetTries(const LevelId& level) const;

    void OpenFirstLevel();
    // Every main level and its alchemy level open; branches and comics do not count.
    bool AllOpen() const;
    // The last open main level, of kind 1 when its alchemy level is open too; {-1, 0} when none.
    LevelId LastOpenLevel() const;
    // The same for passed levels.
    LevelId LastPassedLevel() const;
    // Opens what a pass of `passed` earns inside this pack and names the level to play next.
    void OnLevelPassed(const LevelId& passed, LevelId& reported);

    // A "<LevelPackProgress>" section; values are matched to entries by position.
    void ReadProgress(const Engine::DescNode& section);
    void WriteProgress(Engine::DescWriter& writer) const;

    std::string Name;
    // Packs of a type other than 0 get no map decorations.
    int32_t Type = 0;
    std::vector<LevelProgressEntry> Levels;
    std::vector<LevelProgressEntry> Alchemy;
    std::vector<LevelProgressEntry> Branches;
    std::vector<LevelProgressEntry> Comics;

private:
    // The entry of `level`, none when the pack does not hold it.
    LevelProgressEntry* Find(const LevelId& level);
    const LevelProgressEntry* Find(const LevelId& level) const;
    // Kind 1 when the main level at `index` has an alchemy entry with at least `progress`.
    LevelId LastLevelWith(int32_t progress) const;
};
