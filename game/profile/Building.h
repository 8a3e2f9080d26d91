#pragma once

#include "Engine/Desc/DescNode.h"
#include "Engine/Desc/DescWriter.h"

#include <string>

// What a building is: its name comes first; the registry owns these records.
struct BuildingDescription
{
    std::string Name;
};

// A persisted building whose state rides in one "<Building>" block of the settings file. Its
// Save writes "Name" = its description's name among its keys, so that loading finds it again.
class Building
{
public:
    explicit Building(const BuildingDescription* description) : Description(description) {}
    virtual ~Building() = default;

    virtual void Save(Engine::DescWriter& writer) const = 0;
    virtual void Load(const Engine::DescNode& block) = 0;

    // Not owned.
    const BuildingDescription* Description = nullptr;
};
