#include "game/shell/TitleScreen.h"

TitleScreen& TheTitleScreen()
{
    static TitleScreen scene;
    return scene;
}
