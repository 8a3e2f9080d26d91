#include "support/RecordingRenderer.h"

#include "Engine/Render/Graphics.h"
#include "Engine/Render/Texture.h"

namespace Engine::Testing
{

void RecordingRenderer::DeleteTexture(Texture* texture)
{
    if (texture->atlas == nullptr)
    {
        deleted.push_back(texture->name);
        texture->glId = -1;
    }
}

RendererScope::RendererScope() : m_Previous(TheRenderer)
{
    TheRenderer = &renderer;
    Graphics::StaticInit();
}

RendererScope::~RendererScope()
{
    Graphics::StaticInit();
    TheRenderer = m_Previous;
}

} // namespace Engine::Testing
