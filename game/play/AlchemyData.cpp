#include "game/play/AlchemyData.h"

AlchemyLevel* AlchemyData::CurrentLevel = nullptr;

void AlchemyData::AddElement(int32_t, const std::string&)
{
}

void AlchemyData::LoadFile(const std::string&)
{
}

AlchemyLevel* AlchemyData::FindLevel(const std::string&)
{
    return nullptr;
}
