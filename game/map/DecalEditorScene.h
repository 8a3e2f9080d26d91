#pragma once

#include "game/play/GameScene.h"

// The developer tool that places decals on a level. Its own behaviour comes with its scene; this is
// its object with its id and layout names.
class DecalEditorScene : public GameScene
{
public:
    DecalEditorScene();
};

DecalEditorScene& TheDecalEditorScene();
