#include "game/map/LevelPacks.h"

bool LevelPack::IsPassed(const LevelId&) const
{
    return false;
}

void LevelPacks::LastOpenLevel(LevelId& level)
{
    level = LevelId{};
}

LevelPack* LevelPacks::FindByLevelId(int)
{
    return nullptr;
}

void LevelPacks::WriteProgress(Engine::DescWriter&) {}

void LevelPacks::ReadProgress(const Engine::DescNode&) {}
