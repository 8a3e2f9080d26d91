#pragma once

namespace MainLoop
{
int Run();
}
