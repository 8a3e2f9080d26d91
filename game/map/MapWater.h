#pragma once

// The map's animated water. Declared for the loaders; the map fills it in.
class MapWater
{
public:
    // Looks up and binds the water and swarm textures; nothing yet.
    static void LoadTextures();
};
