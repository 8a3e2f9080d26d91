#include "game/profile/Settings.h"

int64_t Settings::TotalGameTime = 0;

void Settings::AddGameTime() {}
int Settings::Lives()
{
    return 0;
}
