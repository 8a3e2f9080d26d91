#pragma once
// The profile's globals back at their start values: the timers, the booster inventory, the
// daily bonus calendar, the offers' state, the buildings, the money counters, the notifications,
// the completed tutorials and the string table. Header-only, so that the fuzz targets take it as
// well.

#include "Engine/Strings/StringTable.h"
#include "game/dialogs/DailyBonuses.h"
#include "game/play/Tutorials.h"
#include "game/profile/BoosterHost.h"
#include "game/profile/Buildings.h"
#include "game/profile/GameNotifications.h"
#include "game/profile/LivesRefillTimer.h"
#include "game/profile/RemotePushTimers.h"
#include "game/profile/SpecialOffers.h"
#include "game/profile/Statistics.h"

#include <algorithm>
#include <iterator>

namespace ProfileTesting
{

inline void ResetProfileGlobals()
{
    TheLivesRefillTimer() = LivesRefillTimer();
    RemotePushTimers::Get().clear();
    for (int id = 0; id < BoosterHost::BoosterCount; ++id)
    {
        BoosterSlot fresh;
        fresh.Id = id;
        BoosterHost::Slots()[static_cast<size_t>(id)] = fresh;
    }
    SpecialOffers::Clear();
    DailyBonuses::List().clear();
    Buildings::Shutdown();
    std::fill(std::begin(TheStatistics().MoneyEarned), std::end(TheStatistics().MoneyEarned), 0);
    std::fill(std::begin(TheStatistics().MoneySpent), std::end(TheStatistics().MoneySpent), 0);
    TheGameNotifications().Enabled = false;
    TheGameNotifications().Impl.reset();
    Tutorials::InitStatics();
    Engine::StringTable::Clear();
}

} // namespace ProfileTesting
