#pragma once

#include "Engine/Effects/FX.h"

#include <string>

class ZoomPath;

// An effect started on the alchemy field that lives on over the map, which finds it by name.
// While a zoom path is attached it is drawn through the camera's view, so that it stays on its
// map point.
class IntersceneFX : public Engine::FX
{
public:
    explicit IntersceneFX(std::string name) : Name(std::move(name)) {}
    // The instance goes back without its keep-across-scenes mark.
    ~IntersceneFX() override;
    void Draw() override;
    // Bursts where it was last seen when the map sent it to a target.
    void OnFinish() override;

    // "AlchemyLevelEnd" for the level's glow, else the element's name.
    std::string Name;
    // Owned by the scene that zooms; set and cleared by it.
    const ZoomPath* Zoom = nullptr;
    bool MapEffect = false;
};
