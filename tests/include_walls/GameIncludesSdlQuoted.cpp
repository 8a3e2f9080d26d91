// Read as a game file: an SDL header, quoted.
#include "SDL_opengl.h"
