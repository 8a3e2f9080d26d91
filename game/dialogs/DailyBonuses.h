#pragma once

#include "Engine/Desc/DescNode.h"
#include "Engine/Desc/DescWriter.h"

#include <string_view>

// The daily bonus calendar. Declared for the frame loop and the settings file; the daily bonus
// dialog fills it in. Until then the calendar is empty and its block says so.
class DailyBonuses
{
public:
    static void CheckDue();
    // Rebuilds the calendar from the gameplay settings; the daily bonus dialog fills it in.
    static void Schedule(bool save, bool fromTomorrow);
    // The block under the tag: the record count, then one line per record.
    static void Save(Engine::DescWriter& writer, std::string_view tag);
    static void Load(const Engine::DescNode& block);
};
