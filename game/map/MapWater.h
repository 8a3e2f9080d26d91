#pragma once

#include "Engine/Render/Renderer.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Engine
{
class Texture;
}

// The map's animated water under the stages: a grid over the screen drawn with the program
// "water_low" from the water surface, the sea bed and one frame of the moving light pattern. The
// map advances the frame and draws the water first in its under-layer; a size change drops the
// grid, and the next draw builds it for the new size.
class MapWater
{
public:
    static constexpr int kSwarmFrames = 30;
    static constexpr const char* kWaterTextureName = "mapwater_water.png";
    static constexpr const char* kBottomTextureName = "mapwater_bottom.png";
    static constexpr const char* kShaderName = "water_low";
    // "00_swarm1_00.png" to "00_swarm1_29.png".
    static std::string SwarmTextureName(int frame);

    // The grid of one drawable size, as BuildMesh uploads it.
    struct Grid
    {
        int Columns = 0;
        int Rows = 0;
        std::vector<Engine::MeshVertex> Vertices;
        std::vector<uint16_t> Indices;
    };

    // No textures, frame 0, no mesh.
    static void Init();
    // Drops the mesh (the next draw builds one for the current size), looks the 32 textures up
    // by name and uploads them.
    static void LoadTextures();
    // Uploads what is not resident yet, every texture repeating; leaves no texture bound on
    // unit 0 and the wrap state as it found it.
    static void BindTextures();
    static void ReleaseTextures();
    // The water with the light pattern moved by the vertical offset (the map passes -scroll)
    // and the tint's alpha.
    static void Draw(float verticalOffset, const float* tint);
    // Uploads the grid of the current drawable size; nothing without a size.
    static void BuildMesh();
    // Frees the mesh; at exit, before the renderer goes.
    static void Cleanup();
    // The map's accumulator: 20 frame steps a second, 0 to 29 and round again.
    static void AdvanceSwarm(float deltaMs);

    // The grid over a screen of width x height with its margin.
    static Grid MakeGrid(float width, float height);

    static Engine::Texture* WaterTexture;
    static Engine::Texture* BottomTexture;
    static std::array<Engine::Texture*, kSwarmFrames> SwarmTextures;
    static int SwarmFrame;
    static float SwarmClock;
    static int Columns;
    static int Rows;
    static int IndexCount;
    static uint32_t VertexBuffer;
    static uint32_t IndexBuffer;

private:
    static void DropMesh();
};
