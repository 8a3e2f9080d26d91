/*
 * Defines SaveProgress with an empty body, so calling it writes nothing.
 */
#include "game/profile/AchievementManager.h"

void AchievementManager::SaveProgress() {}
