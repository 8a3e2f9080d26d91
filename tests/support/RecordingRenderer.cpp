/*
 * Holds the recorder's texture deletion and the scope that swaps TheRenderer, running
 * Graphics::StaticInit both times while the recorder is installed.
 */
#include "support/RecordingRenderer.h"

#include "Engine/Render/Graphics.h"
#include "Engine/Render/Texture.h"

namespace Engine::Testing
{

void RecordingRenderer::DeleteTexture(Texture* texture)
{
    // A texture that lies in an atlas is neither recorded nor changed.
    if (texture->atlas == nullptr)
    {
        deleted.push_back(texture->name);
        texture->glId = -1;
    }
}

RendererScope::RendererScope() : previous_(TheRenderer)
{
    TheRenderer = &renderer;
    Graphics::StaticInit();
}

RendererScope::~RendererScope()
{
    Graphics::StaticInit();
    TheRenderer = previous_;
}

} // namespace Engine::Testing
