#include "game/play/GameFX.h"

void GameFX::DrawLayers() {}
