#pragma once

namespace Engine
{
// The render state of the 2-D layer. Declared for the frame loop; the graphics layer fills
// it in.
class Graphics
{
public:
    static void UpdateScreenSize();
    static const float* ModelMatrix();
    static const float* ProjectionMatrix();
};
} // namespace Engine
