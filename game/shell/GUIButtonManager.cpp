#include "game/shell/GUIButtonManager.h"

void GUIButtonManager::Update() {}
