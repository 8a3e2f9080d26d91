#include "game/shell/GlobalObjects.h"

#include "Engine/Effects/FXHost.h"
#include "Engine/Platform/HttpSession.h"
#include "Engine/Platform/MessageQueue.h"
#include "Engine/Platform/SdlEventPump.h"
#include "Engine/Services/PlatformHosts.h"
#include "game/profile/LivesRefillTimer.h"
#include "game/shell/GameLoader.h"
#include "game/shell/TitleScreen.h"

void ConstructGlobalObjects()
{
    // Scenes, in registration order.
    TheTitleScreen();
    // Loaders.
    TheGameLoader();
    // Settings defaults and the profile's timers.
    TheLivesRefillTimer();
    // Engine registries and platform queues.
    Engine::TheFXHost();
    Engine::ThePlatformHosts();
    Engine::TheMessageQueue();
    Engine::TheSdlEventPump();
    // The HTTP session, opened here and closed by the exit teardown.
    Engine::TheHttpSession();
}
