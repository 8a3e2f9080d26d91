#pragma once

#include "game/scenes/BaseLoader.h"

// Builds the play field of the level that the scene manager has prepared, in 16 steps, one per
// frame of the loading scene.
class LevelLoader : public BaseLoader
{
public:
    static constexpr int kStepCount = 16;

    LevelLoader();

    // One step, then the index rises; an index past the last step only rises.
    void Step() override;

    // Deletes the current play field, when there is one.
    static void DeleteField();

private:
    void CreateField();
    void LoadField();
    void BindCharacterTextures();
    void CentreTutorial();
};
