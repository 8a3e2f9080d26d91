#include "Engine/Render/Graphics.h"

namespace Engine
{
namespace
{
const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

void Graphics::UpdateScreenSize() {}
const float* Graphics::ModelMatrix()
{
    return kIdentity;
}
const float* Graphics::ProjectionMatrix()
{
    return kIdentity;
}
} // namespace Engine
