#include "game/shell/GlobalObjects.h"

#include "Engine/Effects/FXHost.h"
#include "Engine/Platform/HttpSession.h"
#include "Engine/Platform/MessageQueue.h"
#include "Engine/Platform/SdlEventPump.h"
#include "Engine/Services/PlatformHosts.h"
#include "game/profile/BoosterHost.h"
#include "game/profile/GameNotifications.h"
#include "game/profile/LivesRefillTimer.h"
#include "game/profile/Settings.h"
#include "game/shell/GameLoader.h"
#include "game/shell/TitleScreen.h"

void ConstructGlobalObjects()
{
    // Scenes, in registration order.
    TheTitleScreen();
    // Loaders.
    TheGameLoader();
    // Settings defaults and the profile's timers, boosters and notifications.
    Settings::SetDefaults();
    TheLivesRefillTimer();
    BoosterHost::Slots();
    TheGameNotifications();
    // Engine registries and platform queues.
    Engine::TheFXHost();
    Engine::ThePlatformHosts();
    Engine::TheMessageQueue();
    Engine::TheSdlEventPump();
    // The HTTP session, opened here and closed by the exit teardown.
    Engine::TheHttpSession();
}
