#include "e2e/gl/GLTestWindow.h"

#include "Engine/Platform/Window.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Renderer.h"

namespace GLTesting
{
namespace
{
intptr_t IgnoreMessages(Engine::Window&, uint32_t, uintptr_t, intptr_t)
{
    return 0;
}

Engine::Window& TheTestWindow()
{
    static Engine::Window window;
    return window;
}
} // namespace

bool OpenWindow()
{
    using Engine::Graphics;
    TheTestWindow().Create(IgnoreMessages);
    Engine::TheWindow = &TheTestWindow();
    TheTestWindow().Show();
    Graphics::CreateRenderer();
    const bool ready = Graphics::Init();
    if (ready)
    {
        Graphics::ScreenWidth = static_cast<float>(Engine::TheRenderer->GetWidth());
        Graphics::ScreenHeight = static_cast<float>(Engine::TheRenderer->GetHeight());
    }
    return ready;
}

void CloseWindow()
{
    if (Engine::TheRenderer != nullptr)
    {
        Engine::TheRenderer->Shutdown();
    }
    Engine::TheWindow = nullptr;
    TheTestWindow().Destroy();
}

void BeginFrame()
{
    using Engine::Graphics;
    Graphics::ResetState();
    Graphics::ApplyState();
    Engine::TheRenderer->SetFullViewport();
    Engine::TheRenderer->SetModelMatrix(Graphics::ModelMatrix());
    Engine::TheRenderer->SetProjectionMatrix(Graphics::ProjectionMatrix());
    Engine::TheRenderer->Clear({0.0f, 0.0f, 0.0f, 1.0f});
    Graphics::BindTexture(nullptr);
}
} // namespace GLTesting
