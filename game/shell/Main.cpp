/*
 * Builds all global objects before the main loop, whose status it returns.
 */
#include "game/shell/GlobalObjects.h"
#include "game/shell/MainLoop.h"

int main()
{
    ConstructGlobalObjects();
    return MainLoop::Run();
}
