#include "game/play/IntersceneFX.h"

#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Render/Graphics.h"
#include "game/play/GameFX.h"
#include "game/scenes/GameSounds.h"
#include "game/scenes/ZoomPath.h"

IntersceneFX::~IntersceneFX()
{
    if (Animation != nullptr)
    {
        Animation->keepAcrossScenes = false;
    }
}

void IntersceneFX::Draw()
{
    if (Zoom == nullptr)
    {
        FX::Draw();
        return;
    }
    Zoom->PushView();
    FX::Draw();
    Engine::Graphics::PopViewMatrix();
}

void IntersceneFX::OnFinish()
{
    // Where the path ends, not where the last frame left it, as the camera shows it now.
    Engine::Point end;
    GetPoint(1.0f, end);
    if (Zoom != nullptr)
    {
        end = Zoom->ToScreen(end);
    }
    if (MapEffect)
    {
        GameFX::StartMapFX(end);
        GameSounds::PlayMapSound(GameSounds::MapSound::IntersceneFx2);
    }
}
