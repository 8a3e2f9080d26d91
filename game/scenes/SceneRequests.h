#pragma once

#include "Engine/Core/Geometry.h"

#include <memory>

class BaseLoader;
class BaseScene;
struct LevelId;

// What a scene asks of a scene of another folder, or of the loading scene and its loaders,
// without naming it. The program's assembly carries each out (game/shell/SceneRequests.cpp): it
// and a scene's own folder are the only places that name a concrete scene. A scene is switched
// to by its id (SceneManager::Scene).
namespace SceneRequests
{

// The loading scene's next loader, replacing the current one; the caller then switches to the
// loading scene (SceneId::Loading).
void SetLevelLoader();
void SetMapLoader();
// The prepared level's field and booster textures, then a new level loader.
void SetLevelLoaderWithTextures();
// The prepared level's field and booster textures alone.
void SetUpLevelTextures();
// A level loader of the caller's own, run by the start of an alchemy level while it zooms in.
std::unique_ptr<BaseLoader> MakeLevelLoader();
// The loading spinner's place: centred, three quarters down.
Engine::Point SpinnerPoint();

// The start of an alchemy level, zooming into the target point over the parent, switched to.
void StartAlchemyLevel(Engine::Point target, BaseScene* parent);
// The rate prompt, or its survey, over the parent, switched to.
void AskRate(bool survey, BaseScene* parent);
// The wheel of fortune's spins back at 0: its prices restart with every level.
void ResetWheelSpins();
// Where the continue offer shows its tutorial, which the tutorial's diamonds fly from.
Engine::Point ContinueTutorialPoint();
// The player's figure on the map walks from one level to the other.
void SetPlayerAvatarPath(const LevelId& from, const LevelId& to);

} // namespace SceneRequests
