#pragma once

// The map's animated water under the stages. The map advances its swarm frame; the water's
// textures, mesh and drawing come with the water, so meanwhile nothing is drawn.
class MapWater
{
public:
    static constexpr int kSwarmFrames = 30;

    // Looks up and binds the water and swarm textures; nothing yet.
    static void LoadTextures();
    // Uploads the textures; nothing yet.
    static void BindTextures();
    // Releases the textures; nothing yet.
    static void ReleaseTextures();
    // The water under the stages, moved by the offset; nothing yet.
    static void Draw(float verticalOffset, const float* tint);
    // The map's accumulator: 20 frame steps a second, 0 to 29 and round again.
    static void AdvanceSwarm(float deltaMs);

    static int SwarmFrame;
    static float SwarmClock;
};
