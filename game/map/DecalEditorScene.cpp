/*
 * Hands out one decal editor scene, built on first request.
 */
#include "game/map/DecalEditorScene.h"

DecalEditorScene::DecalEditorScene()
{
}

DecalEditorScene& TheDecalEditorScene()
{
    static DecalEditorScene scene;
    return scene;
}
