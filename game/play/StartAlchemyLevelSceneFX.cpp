/*
 * Draws the burst between pushing and popping the zoom's view, so that whatever is drawn next gets
 * the earlier view back.
 */
#include "game/play/StartAlchemyLevelSceneFX.h"

#include "Engine/Render/Graphics.h"
#include "game/scenes/ZoomPath.h"

void StartAlchemyLevelSceneFX::Draw()
{
    Zoom.PushView();
    AnimationFX::Draw();
    Engine::Graphics::PopViewMatrix();
}
