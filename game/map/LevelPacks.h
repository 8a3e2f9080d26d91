#pragma once

#include "Engine/Desc/DescNode.h"
#include "Engine/Desc/DescWriter.h"
#include "game/shell/LevelId.h"

class LevelPack;

// The level packs with their progress. Declared for the exit record, the settings file and the
// level preparation; the progress module fills it in. Until then there are no packs: nothing is
// open, nothing is written and nothing is read.
class LevelPacks
{
public:
    // The last open level, {-1, 0} when none.
    static void LastOpenLevel(LevelId& level);
    // The first pack whose levels hold that main level number, or none.
    static LevelPack* FindByLevelId(int32_t number);
    // One "<LevelPackProgress>" block per pack, in pack order.
    static void WriteProgress(Engine::DescWriter& writer);
    // The whole settings document; finds its "<LevelPackProgress>" blocks itself.
    static void ReadProgress(const Engine::DescNode& document);
};
