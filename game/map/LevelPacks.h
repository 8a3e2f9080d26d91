#pragma once

#include "Engine/Desc/DescNode.h"
#include "Engine/Desc/DescWriter.h"
#include "game/shell/LevelId.h"

// One level pack with its progress. Declared for its callers; the progress module fills it in.
class LevelPack
{
public:
    // The level's entry has progress above 1.
    bool IsPassed(const LevelId& level) const;
};

// The level packs with their progress. Declared for the exit record and the settings file;
// the progress module fills it in. Until then there are no packs: nothing is open, nothing is
// written and nothing is read.
class LevelPacks
{
public:
    // The last open level, {-1, 0} when none.
    static void LastOpenLevel(LevelId& level);
    // The first pack whose levels hold that main level number, or none.
    static LevelPack* FindByLevelId(int number);
    // One "<LevelPackProgress>" block per pack, in pack order.
    static void WriteProgress(Engine::DescWriter& writer);
    // The whole settings document; finds its "<LevelPackProgress>" blocks itself.
    static void ReadProgress(const Engine::DescNode& document);
};
