#include "game/map/MapLevelIcons.h"

std::vector<MapLevelIcon> MapLevelIcons::Records;
size_t MapLevelIcons::RecordIndex = static_cast<size_t>(-1);
float MapLevelIcons::StartTimer = 0.0f;
float MapLevelIcons::IconTimer = 0.0f;
float MapLevelIcons::Multiplier = 1.0f;
LevelId MapLevelIcons::RevealedLevel;

void MapLevelIcons::Load(const std::string&)
{
}

void MapLevelIcons::Start(const LevelId&, bool)
{
    // Filled by the map's post-level sequence; until then no reveal starts.
}

void MapLevelIcons::Advance()
{
    // Filled by the map's post-level sequence; until then no reveal starts.
}

bool MapLevelIcons::HidesIcons()
{
    return RevealedLevel.number != -1 && RecordIndex < Records.size();
}

void MapLevelIcons::Reset()
{
    Records.clear();
    RecordIndex = static_cast<size_t>(-1);
    StartTimer = 0.0f;
    IconTimer = 0.0f;
    Multiplier = 1.0f;
    RevealedLevel = LevelId{};
}
