// Read as a play file: nothing but the assembly includes the assembly.
#include "game/shell/MainLoop.h"
