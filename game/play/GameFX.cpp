#include "game/play/GameFX.h"

void GameFX::DrawLayers() {}
void GameFX::StartStarBirth(int32_t) {}
void GameFX::StartChipBreak(Engine::Point, int32_t) {}
void GameFX::StartFieldDiamondFly(Engine::Rect) {}
