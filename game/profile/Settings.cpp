#include "game/profile/Settings.h"

void Settings::AddGameTime() {}
int Settings::Lives()
{
    return 0;
}
