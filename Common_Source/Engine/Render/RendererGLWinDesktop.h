#pragma once
// The desktop renderer on the window's SDL OpenGL context (a compatibility context on Mesa).

#include "Engine/Render/RendererOpenGL.h"

namespace Engine
{
class RendererGLWinDesktop : public RendererOpenGL
{
public:
    // A second call keeps the context made by the first.
    bool Init(const FrameSavings& savings) override;
    void Shutdown() override;
    int GetWidth() override;
    int GetHeight() override;

    static bool HasContext();

private:
    void SetInitialState();
    void UseExtFramebufferCalls();
};
} // namespace Engine
