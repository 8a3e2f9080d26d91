// Linked into every fuzz target: before the first input it wires the game's floors as the
// composition root does, so that a save read or written holds its owners' blocks and a level
// read hands its tutorial to play, as in the program.

#include "game/shell/GlobalObjects.h"
#include "game/shell/SceneList.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    RegisterScenes();
    RegisterSettingsBlocks();
    ConnectFloors();
    return 0;
}
