#include "game/shell/MainLoop.h"

namespace MainLoop
{
int Run()
{
    return 0;
}
} // namespace MainLoop
