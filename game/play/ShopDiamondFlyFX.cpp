/*
 * Ends a diamond flight: marks its animation, if any, as reusable, credits a positive amount and
 * saves last, so that the credit comes before the write.
 */
#include "game/play/ShopDiamondFlyFX.h"

#include "Engine/Animation/SpineAnimation.h"
#include "game/play/DiamondFlyFX.h"
#include "game/profile/Settings.h"

void ShopDiamondFlyFX::OnFinish()
{
    if (Animation != nullptr)
    {
        Animation->reusable = true;
    }
    if (Amount > 0)
    {
        EarnDiamonds(Amount);
    }
    // Flights of 0 write the file too.
    Settings::Save();
}
