// Read as a platform file: its own floor, beside it or from the root, and outside libraries.
#include "Engine/Platform/Log.h"
#include "Termination.h"

#include <SDL.h>
#include <string>
