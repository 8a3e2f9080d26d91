/*
 * Builds the global objects, then runs the main loop, whose result becomes the exit code.
 */
#include "game/app/GlobalObjects.h"
#include "game/app/MainLoop.h"

int main()
{
    ConstructGlobalObjects();
    return MainLoop::Run();
}
