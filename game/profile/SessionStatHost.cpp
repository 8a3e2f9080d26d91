/*
 * Follows one level from start to end and sends an analytics event at each step, with the funnel
 * and the offers told of the results. Start and progress use the record as it stands, while goal
 * and end refresh it first through Fill. LastProgress links the progress checks of one level.
 */
#include "game/profile/SessionStatHost.h"

#include "game/profile/Analytics.h"
#include "game/profile/ProgressFunnel.h"
#include "game/profile/RfmData.h"
#include "game/profile/SpecialOffers.h"
#include "game/values/LevelId.h"

#include <string_view>

namespace
{
constexpr int32_t kMilestones[] = {50, 80, 90, 95};
} // namespace

const SessionRecord& SessionStatHost::CurrentRecord() const
{
    // A static, so the returned reference stays valid when there is no record.
    static const SessionRecord none;
    return Record != nullptr ? *Record : none;
}

void SessionStatHost::Fill()
{
    if (Record != nullptr && FillRecord)
    {
        FillRecord(*Record);
    }
}

void SessionStatHost::OnLevelStart()
{
    LastProgress = 0;
    Analytics::OnLevelStarted(CurrentRecord(), RfmData::HasPaid());
    Funnel::OnLevelStart(LevelId::FromName(CurrentRecord().LevelName));
}

void SessionStatHost::OnProgress()
{
    const int32_t progress = CurrentRecord().ProgressPercent;
    for (int32_t milestone : kMilestones)
    {
        // Fires for each milestone crossed since the last check: going from 45 to 85 sends 50 and
        // 80, but not 90.
        if (progress >= milestone && LastProgress < milestone)
        {
            Analytics::OnLevelProgress(milestone, CurrentRecord(), RfmData::HasPaid());
        }
    }
    LastProgress = progress;
}

void SessionStatHost::OnGoalReached()
{
    Fill();
    Analytics::OnLevelGoalComplete(CurrentRecord(), RfmData::HasPaid());
}

void SessionStatHost::OnLevelEnd(bool won)
{
    Fill();
    if (won)
    {
        Analytics::OnLevelComplete(CurrentRecord(), RfmData::HasPaid());
    }
    else
    {
        Analytics::OnLevelFailed(CurrentRecord(), RfmData::HasPaid());
    }
    Funnel::OnLevelEnd(LevelId::FromName(CurrentRecord().LevelName));
    if (won)
    {
        SpecialOffers::OnLevelPassed();
    }
    else
    {
        SpecialOffers::OnLevelFailed();
    }
}
