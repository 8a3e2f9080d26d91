#include "game/profile/SessionStatHost.h"

#include "game/profile/Analytics.h"
#include "game/profile/ProgressFunnel.h"
#include "game/profile/RfmData.h"
#include "game/profile/SpecialOffers.h"
#include "game/shell/LevelId.h"

#include "Engine/Core/NumberText.h"
#include "Engine/Core/StringUtils.h"

#include <string_view>

namespace
{
constexpr int32_t kMilestones[] = {50, 80, 90, 95};

// The leading digit run only; none gives 0.
int32_t LeadingNumber(std::string_view text)
{
    size_t end = 0;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9')
    {
        ++end;
    }
    return Engine::ParseInt32(text.substr(0, end));
}

// The level of a level file name ("level007.lvl", "alchemy012", ...); none for other names.
LevelId LevelOfName(std::string_view name)
{
    std::string stem;
    std::string extension;
    Engine::SplitFileName(name, stem, extension);
    const std::string_view text = stem;
    if (text.starts_with("level"))
    {
        const int32_t kind = text.find("branch") != std::string_view::npos ? 2 : 0;
        return LevelId{LeadingNumber(text.substr(5)), kind};
    }
    if (text.starts_with("alchemy"))
    {
        return LevelId{LeadingNumber(text.substr(7)), 1};
    }
    if (text.starts_with("comics"))
    {
        return LevelId{LeadingNumber(text.substr(6)), 3};
    }
    return LevelId{};
}
} // namespace

const SessionRecord& SessionStatHost::CurrentRecord() const
{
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
    Funnel::OnLevelStart(LevelOfName(CurrentRecord().LevelName));
}

void SessionStatHost::OnProgress()
{
    const int32_t progress = CurrentRecord().ProgressPercent;
    for (int32_t milestone : kMilestones)
    {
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
    Funnel::OnLevelEnd(LevelOfName(CurrentRecord().LevelName));
    if (won)
    {
        SpecialOffers::OnLevelPassed();
    }
    else
    {
        SpecialOffers::OnLevelFailed();
    }
}
