/*
 * Draws the reference frames of the benchmark: a clear to opaque black, with or without one
 * half-transparent textured rectangle over the whole screen. The texture is made by the first
 * layered draw, whose time therefore includes the making and the upload, and it is kept until
 * Release or the destructor.
 */
#include "LayerFrame.h"

#include "Engine/Image/PixelFormat.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Renderer.h"

#include <cstdint>
#include <vector>

LayerFrame::~LayerFrame()
{
    Release();
}

void LayerFrame::Release()
{
    // The destructor may run with no texture made or with the renderer already gone, so both are
    // checked first.
    if (picture_.glId > 0 && Engine::TheRenderer != nullptr)
    {
        Engine::TheRenderer->DeleteTexture(&picture_);
    }
}

void LayerFrame::Draw(bool withLayer)
{
    using Engine::Graphics;
    Engine::Renderer& renderer = *Engine::TheRenderer;
    if (withLayer && picture_.glId <= 0)
    {
        constexpr int kSide = 1024;
        std::vector<uint8_t> pixels(static_cast<size_t>(kSide) * kSide * 4);
        for (size_t i = 0; i < pixels.size(); ++i)
        {
            // The product is taken before the shift, and the cast keeps its bits 24 to 31: i = 1
            // gives 158, i = 2 gives 316, cut to 60.
            pixels[i] = static_cast<uint8_t>(i * 2654435761u >> 24);
        }
        picture_.glId =
            renderer.CreateTexture(kSide, kSide, pixels.data(), Engine::PixelFormat::Rgba,
                                   Engine::WrapMode::ClampToEdge, 0);
        picture_.imageWidth = picture_.allocatedWidth = kSide;
        picture_.imageHeight = picture_.allocatedHeight = kSide;
    }
    Graphics::ResetState();
    Graphics::ApplyState();
    renderer.SetFullViewport();
    renderer.SetModelMatrix(Graphics::ModelMatrix());
    renderer.SetProjectionMatrix(Graphics::ProjectionMatrix());
    renderer.BeginFrame();
    renderer.Clear({0.0f, 0.0f, 0.0f, 1.0f});
    if (withLayer)
    {
        Graphics::BindTexture(&picture_);
        Graphics::DrawRect({Graphics::ScreenWidth / 2.0f, Graphics::ScreenHeight / 2.0f},
                           {Graphics::ScreenWidth, Graphics::ScreenHeight},
                           {0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 0.5f});
        Graphics::BindTexture(nullptr);
    }
    renderer.EndFrame();
}
