/*
 * Turns words such as {"addaction", "3", "2"} into a grant of 2 of action 3 when the step starts.
 */
#include "game/play/tutorials/AddActionTutorial.h"

#include "game/play/Tutorials.h"
#include "game/profile/Analytics.h"
#include "game/profile/AnalyticsCodes.h"
#include "game/profile/BoosterHost.h"

AddActionTutorial::AddActionTutorial(const std::vector<std::string>& words)
    : action(Tutorials::WordAsInt(words, 1)), count(Tutorials::WordAsInt(words, 2))
{
}

bool AddActionTutorial::IsAddActionStep() const
{
    return true;
}

void AddActionTutorial::OnStart()
{
    // Returning here skips the analytics report too, so no gain is reported without a grant.
    if (count <= 0)
    {
        return;
    }
    BoosterHost::Add(action, count);
    Analytics::OnBoosterGained(action, count, static_cast<int>(GainReason::Tutorial),
                               GetCurrentLevelId());
}
