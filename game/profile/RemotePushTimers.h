#pragma once

#include "game/profile/GameTimerAndId.h"

#include <string_view>
#include <vector>

// The remote-push timers: filled from the settings file and written back unchanged; nothing
// else creates, ticks or consults them.
class RemotePushTimers
{
public:
    static std::vector<GameTimerAndId>& Get();
    // Reads one block and appends its timer.
    static void Read(const Engine::DescNode& block);
    // One block with the tag per timer, in list order.
    static void Write(Engine::DescWriter& writer, std::string_view tag);
    // Adds its block to the settings file's (the composition root, at start).
    static void RegisterSettingsBlock();
};
