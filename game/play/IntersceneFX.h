#pragma once

#include "Engine/Effects/FX.h"

#include <string>

// An effect started on the alchemy field that lives on over the map, which finds it by name.
class IntersceneFX : public Engine::FX
{
public:
    explicit IntersceneFX(std::string name) : Name(std::move(name)) {}
    // Bursts where it lands when the map sent it to a target.
    void OnFinish() override;

    // "AlchemyLevelEnd" for the level's glow, else the element's name.
    std::string Name;
    bool MapEffect = false;
};
