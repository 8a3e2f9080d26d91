#pragma once

#include "game/profile/Building.h"

#include <memory>
#include <string_view>
#include <vector>

// The registry of buildings. Nothing in the game registers one, so the lists stay empty: the
// settings file gets no "<Building>" block, and blocks written by others are skipped without
// effect and without counting as damage.
class Buildings
{
public:
    // One block of that tag per building, in list order.
    static void Save(Engine::DescWriter& writer, std::string_view tag);
    // One "<Building>" block: found by its "Name"; a block that names no building is skipped.
    static void Load(const Engine::DescNode& block);
    // Adds its block to the settings file's (the composition root, at start).
    static void RegisterSettingsBlock();
    static Building* Find(std::string_view name);
    static void Shutdown();
    static void DeleteDescriptions();
    static void DeleteObjects();

    static std::vector<std::unique_ptr<Building>> Objects;
    static std::vector<std::unique_ptr<BuildingDescription>> Descriptions;
};
