#include "game/play/DiamondFlyFX.h"

#include "Engine/Animation/SpineAnimation.h"
#include "game/profile/Analytics.h"
#include "game/profile/AnalyticsCodes.h"
#include "game/profile/Settings.h"
#include "game/profile/Statistics.h"
#include "game/scenes/ResourceBar.h"

int32_t FlyingDiamondCount = 0;

void EarnDiamonds(int32_t amount)
{
    Settings::Money[Settings::DiamondsPurse] += amount;
    TheStatistics().MoneyEarned[Settings::DiamondsPurse] += amount;
}

void DiamondFlyFX::Start()
{
    AnimationFX::Start();
    ++FlyingDiamondCount;
}

void DiamondFlyFX::OnFinish()
{
    EarnDiamonds(1);
    Analytics::OnResourceGained(Settings::DiamondsPurse, 1,
                                static_cast<int>(GainReason::DailyBonus), GetCurrentLevelId());
    // A failed write keeps the old file; the next change writes the whole file again.
    static_cast<void>(Settings::Write(Settings::FileName));
    --FlyingDiamondCount;
    Engine::SpineAnimation* mount = ResourceBar::DiamondsMount;
    if (FlyingDiamondCount != 0 || mount == nullptr)
    {
        return;
    }
    // The counter closes after its current loop and then stops; the next board diamond opens a
    // new one.
    mount->QueueAnimation(ResourceBar::kDeactivateDiamondsField, false);
    mount->completionPredicate = Engine::StopOnComplete;
}
