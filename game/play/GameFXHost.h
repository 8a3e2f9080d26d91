#pragma once

#include "Engine/Effects/FXHost.h"

// The game's effect host: the engine's host with the game's lists, alive for the whole run.
class GameFXHost : public Engine::FXHost
{
public:
    ~GameFXHost() override;
};

extern GameFXHost TheFXHost;
