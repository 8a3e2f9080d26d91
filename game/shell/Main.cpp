#include "game/shell/MainLoop.h"

int main()
{
    return MainLoop::Run();
}
