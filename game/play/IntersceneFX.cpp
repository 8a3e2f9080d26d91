#include "game/play/IntersceneFX.h"

#include "game/play/GameFX.h"
#include "game/shell/GameSounds.h"

void IntersceneFX::OnFinish()
{
    // Where the path ends, not where the last frame left it.
    Engine::Point end;
    GetPoint(1.0f, end);
    if (MapEffect)
    {
        GameFX::StartMapFX(end);
        GameSounds::PlayMapSound(GameSounds::MapSound::IntersceneFx2);
    }
}
