#include "game/play/SurveyDiamondFlyFX.h"

#include "Engine/Animation/SpineAnimation.h"
#include "game/play/DiamondFlyFX.h"
#include "game/profile/Analytics.h"
#include "game/profile/AnalyticsCodes.h"
#include "game/profile/Settings.h"

void SurveyDiamondFlyFX::OnFinish()
{
    if (Animation != nullptr)
    {
        Animation->reusable = true;
    }
    if (Amount > 0)
    {
        EarnDiamonds(Amount);
    }
    Analytics::OnResourceGained(Settings::DiamondsPurse, Amount,
                                static_cast<int>(GainReason::Survey), GetCurrentLevelId());
    // A failed write keeps the old file; the next change writes the whole file again.
    static_cast<void>(Settings::Write(Settings::FileName));
}
