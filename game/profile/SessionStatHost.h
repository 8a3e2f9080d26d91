#pragma once

#include "game/profile/SessionRecord.h"

#include <cstdint>
#include <functional>

// Turns the level flow (start, progress, goal reached, end) into analytics events that carry
// a copy of the current level's record, and passes level results on to the offers and the
// progress funnel.
class SessionStatHost
{
public:
    virtual ~SessionStatHost() = default;

    virtual void OnLevelStart();
    // Each frame of a match-3 level, after the record was refreshed.
    virtual void OnProgress();
    virtual void OnLevelEnd(bool won);
    // The first time the level goal is met.
    void OnGoalReached();

    // The progress percent at the last check.
    int32_t LastProgress = 0;
    // The record of the level being played, set by the level when it is prepared; without one
    // the events carry an empty record.
    SessionRecord* Record = nullptr;
    // Refreshes the record from the running level; empty leaves the record as it is.
    std::function<void(SessionRecord&)> FillRecord;

private:
    const SessionRecord& CurrentRecord() const;
    void Fill();
};
