// Linked into every test program that runs the game's own floors: before the first test it
// wires them as the composition root does, so that the scenes are found by their ids and their
// requests carried out, the settings file holds its owners' blocks, the floors below read the
// level packs' progress and the level record reports to play. A
// field a test makes itself reports nowhere until the test plugs a listener in.

#include "game/shell/GlobalObjects.h"
#include "game/shell/SceneList.h"

#include <gtest/gtest.h>

namespace
{

class ProgramFloors : public testing::Environment
{
public:
    void SetUp() override
    {
        RegisterScenes();
        RegisterSettingsBlocks();
        ConnectFloors();
    }
};

const testing::Environment* const kFloors = testing::AddGlobalTestEnvironment(new ProgramFloors);

} // namespace
