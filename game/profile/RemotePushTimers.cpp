/*
 * Carries the timers through the settings file: Read appends one timer per call and Write puts out
 * the whole list, so reading twice without emptying the list doubles it.
 */
#include "game/profile/RemotePushTimers.h"

#include "game/profile/Settings.h"

std::vector<GameTimerAndId>& RemotePushTimers::Get()
{
    // Built on the first call, whatever the order of static initialisation.
    static std::vector<GameTimerAndId> timers;
    return timers;
}

void RemotePushTimers::Read(const Engine::DescNode& block)
{
    GameTimerAndId timer;
    timer.Load(block);
    Get().push_back(timer);
}

void RemotePushTimers::Write(Engine::DescWriter& writer, std::string_view tag)
{
    for (const GameTimerAndId& timer : Get())
    {
        Engine::DescWriter child;
        writer.BeginBlock(child, tag);
        timer.Save(child);
        writer.EndBlock(child);
    }
}

void RemotePushTimers::RegisterSettingsBlock()
{
    Settings::AddBlock({"<RemotePushTimer>", Write, Read});
}
