#include "game/map/LevelPacks.h"

void LevelPacks::LastOpenLevel(LevelId& level)
{
    level = LevelId{};
}

LevelPack* LevelPacks::FindByLevelId(int32_t)
{
    return nullptr;
}

void LevelPacks::WriteProgress(Engine::DescWriter&) {}

void LevelPacks::ReadProgress(const Engine::DescNode&) {}
