// Read as a game file: SDL through its own folder.
#include <SDL2/SDL.h>
