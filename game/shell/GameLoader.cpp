#include "game/shell/GameLoader.h"

void GameLoader::Step()
{
}

GameLoader& TheGameLoader()
{
    static GameLoader loader;
    return loader;
}
