/*
 * Holds the single flag that derived achievements set from their signals and that progress saves
 * and loads.
 */
#pragma once

#include "game/profile/achievements/Achievement.h"

// Reached once and for good.
class TriggerAchievement : public Achievement
{
public:
    void LoadProgress(const Engine::DescNode& node) override;
    void SaveProgress(Engine::DescWriter& writer) const override;

    bool Triggered = false;
};
