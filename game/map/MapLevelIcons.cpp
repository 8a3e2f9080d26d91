/*
 * Keeps the timing with which level icons appear after a pass. Load fills the records, Start picks
 * the one for the passed level and sets the timers, and Advance moves the revealed level on by one
 * and sets the next delay. The state is static: the map scene counts the timers down and calls
 * Advance as they run out.
 */
#include "game/map/MapLevelIcons.h"

#include "game/map/LevelPacks.h"
#include "game/values/DescFile.h"

#include <vector>

std::vector<MapLevelIcon> MapLevelIcons::Records;
size_t MapLevelIcons::RecordIndex = static_cast<size_t>(-1);
float MapLevelIcons::StartTimer = 0.0f;
float MapLevelIcons::IconTimer = 0.0f;
float MapLevelIcons::Multiplier = 1.0f;
LevelId MapLevelIcons::RevealedLevel;

namespace
{

// Above 0 because the map scene reacts to a timer that falls from a positive value.
constexpr float kSkippedStartDelayMs = 1.0f;

// A list with fewer than two numbers keeps the default.
void ReadLevel(const Engine::DescNode& block, const char* key, LevelId& level)
{
    std::vector<int32_t> numbers;
    if (block.GetIntList(key, numbers) && numbers.size() >= 2)
    {
        level = LevelId{numbers[0], numbers[1]};
    }
}

} // namespace

void MapLevelIcon::Read(const Engine::DescNode& block)
{
    ReadLevel(block, "Level", Level);
    ReadLevel(block, "LastLevelIcon", LastLevelIcon);
    block.GetFloat("StartDelay", StartDelay);
    block.GetFloat("IconDelay", IconDelay);
    block.GetFloat("NextIconMultiplier", NextIconMultiplier);
}

void MapLevelIcons::Load(const std::string& fileName)
{
    Engine::DescNode document(ReadScrambledText(fileName));
    ForEachBlock(document, "<MapLevelIcon>",
                 [](const Engine::DescNode& block)
                 {
                     MapLevelIcon record;
                     record.Read(block);
                     Records.push_back(record);
                 });
}

void MapLevelIcons::Start(const LevelId& level, bool skipStartDelay)
{
    StartTimer = 0.0f;
    IconTimer = 0.0f;
    Multiplier = 1.0f;
    RevealedLevel = LevelId{};
    RecordIndex = Records.size();
    for (size_t i = 0; i < Records.size(); ++i)
    {
        if (Records[i].Level == level)
        {
            RecordIndex = i;
            break;
        }
    }
    if (RecordIndex >= Records.size())
    {
        return;
    }
    const MapLevelIcon& record = Records[RecordIndex];
    StartTimer = skipStartDelay ? kSkippedStartDelayMs : record.StartDelay;
    // Not running yet: the first Advance, called when the start timer runs out, sets it.
    IconTimer = -1.0f;
    RevealedLevel = record.Level;
}

void MapLevelIcons::Advance()
{
    LevelId next;
    LevelPacks::NextLevel(RevealedLevel, next);
    RevealedLevel = next;
    // With no level to follow, RevealedLevel already has number -1 here, so HidesIcons stops
    // hiding.
    if (next.number == -1 || RecordIndex >= Records.size())
    {
        return;
    }
    const MapLevelIcon& record = Records[RecordIndex];
    if (next < record.LastLevelIcon)
    {
        // The factor applies from the first delay on: 500 ms with a multiplier of 0.5 gives 250,
        // then 125. At the last icon no delay is set and the chain ends.
        Multiplier *= record.NextIconMultiplier;
        IconTimer = record.IconDelay * Multiplier;
    }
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
