#pragma once

#include <cstdint>
#include <string>
#include <vector>

class LevelDesc;

// The per-level statistics record sent with every level analytics event. Declared for the
// level state; the statistics module fills in Reset and Fill.
struct SessionRecord
{
    // The level file name.
    std::string LevelName;
    // Booster ids chosen before the level.
    std::vector<int32_t> StartBoosters;
    // Extra moves or time bought: [0] after losing, [1] while the level runs.
    int32_t BoughtExtra[2] = {0, 0};

    void Reset();
    // Copies the level's running state into the record.
    void Fill(const LevelDesc& level);
};
