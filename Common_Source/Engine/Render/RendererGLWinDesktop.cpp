/*
 * Owns the SDL GL context, which sits in a file-level variable and is therefore shared by all
 * instances, and runs the portable renderer on it. Init makes the context current, loads the GL
 * entry points, lets the base class set itself up and only then settles which framebuffer calls
 * are used. Shutdown goes the other way: the base class deletes its GL objects first, then the
 * context is released and deleted.
 */
#include "Engine/Render/RendererGLWinDesktop.h"

#include "Engine/Platform/Log.h"
#include "Engine/Platform/Window.h"

#include <SDL.h>

namespace Engine
{
namespace
{
// The rendering context; null when none.
SDL_GLContext Context = nullptr;

// The type of the field passed in supplies the signature for the cast. The context must already be
// current, as SDL looks the name up for that context.
template <typename Function> void LoadEntryPoint(Function& function, const char* name)
{
    function = reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
}
} // namespace

bool RendererGLWinDesktop::HasContext()
{
    return Context != nullptr;
}

bool RendererGLWinDesktop::Init(const FrameSavings& savings)
{
    if (TheWindow == nullptr || TheWindow->Handle() == nullptr)
    {
        return false;
    }
    if (Context == nullptr)
    {
        Context = SDL_GL_CreateContext(TheWindow->Handle());
        if (Context == nullptr)
        {
            Log("RendererGLWinDesktop: Can't Create A GL Rendering Context!\n");
            return false;
        }
    }
    if (SDL_GL_MakeCurrent(TheWindow->Handle(), Context) != 0)
    {
        Log("RendererGLWinDesktop: Can't Activate The GL Rendering Context!\n");
        return false;
    }
    // Can run ahead of glewInit because the GL calls it makes date from GL 1.1 and are linked
    // directly, not reached through loaded pointers.
    SetInitialState();
    // Without the entry points every later GL call would jump through a null pointer.
    if (glewInit() != GLEW_OK)
    {
        return false;
    }
    // Fills extensions_, which the next line searches, and sets fbo_ to the core calls. The EXT
    // calls must therefore be chosen afterwards, or this would overwrite them.
    RendererOpenGL::Init(savings);
    framebufferObjects_ = extensions_.find("GL_EXT_framebuffer_object") != std::string::npos;
    if (framebufferObjects_)
    {
        UseExtFramebufferCalls();
    }
    // Last, because it hands the fbo_ table to the pictures it makes.
    ChooseBackdrop();
    return true;
}

void RendererGLWinDesktop::SetInitialState()
{
    SetFullViewport();
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDepthRange(0.0, 1.0);
    glPolygonOffset(1.0f, 1.0f);
}

void RendererGLWinDesktop::UseExtFramebufferCalls()
{
    LoadEntryPoint(fbo_.genRenderbuffers, "glGenRenderbuffersEXT");
    LoadEntryPoint(fbo_.deleteRenderbuffers, "glDeleteRenderbuffersEXT");
    LoadEntryPoint(fbo_.bindRenderbuffer, "glBindRenderbufferEXT");
    LoadEntryPoint(fbo_.renderbufferStorage, "glRenderbufferStorageEXT");
    LoadEntryPoint(fbo_.genFramebuffers, "glGenFramebuffersEXT");
    LoadEntryPoint(fbo_.deleteFramebuffers, "glDeleteFramebuffersEXT");
    LoadEntryPoint(fbo_.bindFramebuffer, "glBindFramebufferEXT");
    LoadEntryPoint(fbo_.framebufferTexture2D, "glFramebufferTexture2DEXT");
    LoadEntryPoint(fbo_.framebufferRenderbuffer, "glFramebufferRenderbufferEXT");
    LoadEntryPoint(fbo_.checkFramebufferStatus, "glCheckFramebufferStatusEXT");
    LoadEntryPoint(fbo_.getFramebufferAttachmentParameteriv,
                   "glGetFramebufferAttachmentParameterivEXT");
    LoadEntryPoint(fbo_.generateMipmap, "glGenerateMipmapEXT");
    // Drops the core blit left by the base Init, so the pointer stays null unless the separate
    // blit extension is listed.
    fbo_.blitFramebuffer = nullptr;
    if (extensions_.find("GL_EXT_framebuffer_blit") != std::string::npos)
    {
        LoadEntryPoint(fbo_.blitFramebuffer, "glBlitFramebufferEXT");
    }
}

void RendererGLWinDesktop::Shutdown()
{
    // SDL gives the desktop its own mode back when the full-screen window goes. The programs
    // and buffers are deleted while their context is still current: GL calls without a
    // current context are undefined here.
    RendererOpenGL::Shutdown();
    if (Context == nullptr)
    {
        return;
    }
    // The window may already be gone; a null handle is then passed. A failed release is only
    // logged, and the context is deleted all the same.
    SDL_Window* handle = TheWindow != nullptr ? TheWindow->Handle() : nullptr;
    if (SDL_GL_MakeCurrent(handle, nullptr) != 0)
    {
        Log("RendererGLWinDesktop: Release Of DC And RC Failed!\n");
    }
    SDL_GL_DeleteContext(Context);
    Context = nullptr;
}

int RendererGLWinDesktop::GetWidth()
{
    // Zero without a window, where the base interface would answer 1.
    return TheWindow != nullptr ? TheWindow->ClientWidth() : 0;
}

int RendererGLWinDesktop::GetHeight()
{
    return TheWindow != nullptr ? TheWindow->ClientHeight() : 0;
}
} // namespace Engine
