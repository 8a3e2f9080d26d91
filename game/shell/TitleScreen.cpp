#include "game/shell/TitleScreen.h"

TitleScreen::TitleScreen() : BaseScene(27)
{
    DescNames.push_back("titlescreen");
}

TitleScreen& TheTitleScreen()
{
    static TitleScreen scene;
    return scene;
}
