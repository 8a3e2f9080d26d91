// Compiled as an engine file: the engine's own headers and SDL are found.
#include "Engine/Core/Geometry.h"
#include "Engine/ScramblerKey.h"

#include <SDL.h>
