#pragma once

#include "game/profile/GameTimer.h"

#include <string>

// A persistent timer with a name, as the remote pushes keep them.
class GameTimerAndId : public GameTimer
{
public:
    void Load(const Engine::DescNode& node) override;
    void Save(Engine::DescWriter& writer) const override;

    std::string Id;
};
