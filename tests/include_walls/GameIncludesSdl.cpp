// Compiled as a game file: must not find SDL.
#include <SDL.h>
