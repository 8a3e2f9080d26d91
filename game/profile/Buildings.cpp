/*
 * Owns the buildings and their descriptions and ties them to the settings file. Save writes a
 * block per building, and Load uses the name in a block to find the building that reads it back.
 */
#include "game/profile/Buildings.h"

#include "game/profile/Settings.h"

std::vector<std::unique_ptr<Building>> Buildings::Objects;
std::vector<std::unique_ptr<BuildingDescription>> Buildings::Descriptions;

void Buildings::Save(Engine::DescWriter& writer, std::string_view tag)
{
    for (const auto& building : Objects)
    {
        Engine::DescWriter child;
        writer.BeginBlock(child, tag);
        building->Save(child);
        writer.EndBlock(child);
    }
}

void Buildings::Load(const Engine::DescNode& block)
{
    std::string name;
    block.GetString("Name", name);
    if (Building* building = Find(name))
    {
        building->Load(block);
    }
    else
    {
        // A building of another system's: no effect, and no damage.
        block.Skip();
    }
}

Building* Buildings::Find(std::string_view name)
{
    for (const auto& building : Objects)
    {
        // With duplicate names the first in list order wins.
        if (building->Description != nullptr && building->Description->Name == name)
        {
            return building.get();
        }
    }
    return nullptr;
}

void Buildings::Shutdown()
{
    // Descriptions go before the buildings that point to them, so a building's destructor must not
    // read Description.
    DeleteDescriptions();
    DeleteObjects();
}

void Buildings::DeleteDescriptions()
{
    Descriptions.clear();
    // clear keeps the capacity; this asks for it to be released too.
    Descriptions.shrink_to_fit();
}

void Buildings::DeleteObjects()
{
    Objects.clear();
    Objects.shrink_to_fit();
}

void Buildings::RegisterSettingsBlock()
{
    Settings::AddBlock({"<Building>", Save, Load});
}
