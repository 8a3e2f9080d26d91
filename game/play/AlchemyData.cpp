#include "game/play/AlchemyData.h"

AlchemyLevel* AlchemyData::CurrentLevel = nullptr;

AlchemyLevel* AlchemyData::FindLevel(const std::string&)
{
    return nullptr;
}
