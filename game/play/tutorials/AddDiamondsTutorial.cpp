/*
 * Reads an amount from the step's second word and, on starting, launches the diamond flight and
 * reports the same amount to analytics as a tutorial gain.
 */
#include "game/play/tutorials/AddDiamondsTutorial.h"

#include "game/play/GameFX.h"
#include "game/play/Tutorials.h"
#include "game/profile/Analytics.h"
#include "game/profile/AnalyticsCodes.h"
#include "game/profile/Settings.h"

AddDiamondsTutorial::AddDiamondsTutorial(const std::vector<std::string>& words)
    : amount(Tutorials::WordAsInt(words, 1))
{
}

void AddDiamondsTutorial::OnStart()
{
    GameFX::StartTutorialDiamondFly(amount);
    Analytics::OnResourceGained(Settings::DiamondsPurse, amount,
                                static_cast<int>(GainReason::Tutorial), GetCurrentLevelId());
}
