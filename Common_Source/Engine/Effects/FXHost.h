#pragma once

namespace Engine
{
// The host of timed visual effects. Declared for the frame loop; the effects framework fills
// it in.
class FXHost
{
public:
    virtual ~FXHost() = default;
    void Update();
    // Draws the active effects of one layer in list order.
    void DrawLayer(int layer);
    void DeleteAll();
};

FXHost& TheFXHost();
} // namespace Engine
