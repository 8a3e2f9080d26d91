/*
 * Keeps a copy of the window's pixels in an offscreen framebuffer and moves boxes of pixels
 * between the two by blits. Make has to succeed before Take or CopyIn is used, and both treat the
 * framebuffer currently bound for drawing as the window. A GL context must be current for all of
 * it.
 */
#include "Engine/Render/WindowPicture.h"

namespace Engine
{

bool WindowPicture::Make(int width, int height)
{
    if (refused_)
    {
        return false;
    }
    if (Made(width, height))
    {
        return true;
    }
    // Storage of another size is freed first; this also zeroes the names, so a failure further on
    // leaves nothing half made.
    Delete();
    fbo_.genRenderbuffers(1, &color_);
    fbo_.bindRenderbuffer(GL_RENDERBUFFER, color_);
    // The window's channels: no alpha of its own, as the window has none.
    fbo_.renderbufferStorage(GL_RENDERBUFFER, GL_RGB8, width, height);
    fbo_.bindRenderbuffer(GL_RENDERBUFFER, 0);
    GLint window = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &window);
    fbo_.genFramebuffers(1, &framebuffer_);
    fbo_.bindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    fbo_.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    const bool complete = fbo_.checkFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Rebound before a possible Delete, since deleting a bound framebuffer would switch the
    // binding to 0.
    fbo_.bindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(window));
    if (!complete)
    {
        Delete();
        // Delete leaves this flag alone, so later calls return early and do not try again.
        refused_ = true;
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

void WindowPicture::Take(const PixelBox& box)
{
    GLint window = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &window);
    Copy(static_cast<GLuint>(window), framebuffer_, box);
}

void WindowPicture::CopyIn(const PixelBox& box)
{
    GLint window = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &window);
    Copy(framebuffer_, static_cast<GLuint>(window), box);
}

void WindowPicture::Copy(GLuint from, GLuint to, const PixelBox& box)
{
    if (box.Empty())
    {
        return;
    }
    GLint read = 0;
    GLint draw = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
    // Reading and drawing are bound separately, and both earlier bindings are put back after the
    // blit so the caller's drawing goes on where it was.
    fbo_.bindFramebuffer(GL_READ_FRAMEBUFFER, from);
    fbo_.bindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    fbo_.blitFramebuffer(box.x0, box.y0, box.x1, box.y1, box.x0, box.y0, box.x1, box.y1,
                         GL_COLOR_BUFFER_BIT, GL_NEAREST);
    fbo_.bindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
    fbo_.bindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(draw));
}

// Names that are 0 are skipped and all are zeroed afterwards, so a repeated call does nothing and
// Made answers false.
void WindowPicture::Delete()
{
    if (framebuffer_ != 0)
    {
        fbo_.deleteFramebuffers(1, &framebuffer_);
    }
    if (color_ != 0)
    {
        fbo_.deleteRenderbuffers(1, &color_);
    }
    framebuffer_ = 0;
    color_ = 0;
    width_ = 0;
    height_ = 0;
}

} // namespace Engine
