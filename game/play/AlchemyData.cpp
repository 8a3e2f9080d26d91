#include "game/play/AlchemyData.h"

AlchemyLevel* AlchemyData::CurrentLevel = nullptr;

void AlchemyData::AddElement(int32_t, const std::string&)
{
}

int32_t AlchemyData::FindElementId(const std::string&)
{
    return 0;
}

void AlchemyData::LoadFile(const std::string&)
{
}

AlchemyLevel* AlchemyData::FindLevel(const std::string&)
{
    return nullptr;
}
