#pragma once

#include "Engine/Desc/DescNode.h"
#include "Engine/Desc/DescWriter.h"
#include "game/map/LevelPack.h"
#include "game/values/LevelId.h"

#include <memory>
#include <string>
#include <vector>

// The game's level packs in file order, with the rules that open levels after a pass. Filled once
// at start-up before the settings file is read; the progress lives in that file. Out arguments
// are filled only where a rule says so: callers set them to {-1, 0} first.
class LevelPacks
{
public:
    // Every "<LevelPack>" section of the file, appended in order.
    static void Load(const std::string& fileName);
    static LevelPack* Add(const Engine::DescNode& section);
    // Deletes the packs; the end marker goes back to (0, 0).
    static void Clear();
    static LevelPack* FindByName(const std::string& name);
    // The first pack whose main levels hold that number, or none.
    static LevelPack* FindByLevelId(int32_t number);
    // Just past the last main level of the game; no change while no pack has main levels.
    static void SetEndMarker();

    // The tag of each pack's block of progress in the settings file.
    static constexpr const char* ProgressTag = "<LevelPackProgress>";
    // One "<LevelPackProgress>" block per pack, in pack order.
    static void WriteProgress(Engine::DescWriter& writer);
    // The whole settings document; finds its "<LevelPackProgress>" blocks itself (one naming no
    // pack is skipped), then opens the first level and what levels added since the save make
    // reachable.
    static void ReadProgress(const Engine::DescNode& document);
    // Hands the progress's write and read to the settings file (the composition root, at start).
    static void RegisterSettingsBlocks();

    // The last open level of the game, {-1, 0} when none.
    static void LastOpenLevel(LevelId& level);
    static void LastPassedLevel(LevelId& level);
    // The number of the last passed alchemy level, 0 when none.
    static int32_t LastPassedAlchemyLevelId();
    // Opens what passing `passed` earns when it is the furthest passed level of its pack.
    static void AdvanceAfterPass(const LevelId& passed, LevelId& reported);
    // The level after `level` in play order, open or not; number -1 when none.
    static void NextLevel(const LevelId& level, LevelId& next);

    static std::vector<std::unique_ptr<LevelPack>> Packs;
    static LevelId EndMarker;
};
