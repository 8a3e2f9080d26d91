#include "game/play/StartAlchemyLevelSceneFX.h"

#include "Engine/Render/Graphics.h"
#include "game/map/ZoomPath.h"

void StartAlchemyLevelSceneFX::Draw()
{
    Zoom.PushView();
    AnimationFX::Draw();
    Engine::Graphics::PopViewMatrix();
}
