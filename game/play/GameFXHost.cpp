/*
 * Defines the global effect host, whose destructor hands over to GameFX::ReleaseHost.
 */
#include "game/play/GameFXHost.h"

#include "game/play/GameFX.h"

GameFXHost TheFXHost;

GameFXHost::~GameFXHost()
{
    GameFX::ReleaseHost();
}
