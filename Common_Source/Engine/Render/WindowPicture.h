#pragma once
// A picture of the window's size (an RGB framebuffer without depth: the window has no alpha) and
// the copies of a box of pixels between it and the framebuffer drawn into, pixel for pixel, so
// that a pixel copied out and back is the same to the bit.

#include "Engine/Render/FramebufferCalls.h"
#include "Engine/Render/PixelBox.h"

namespace Engine
{

class WindowPicture
{
public:
    explicit WindowPicture(const FramebufferCalls& calls) : fbo_(calls) {}
    WindowPicture(const WindowPicture&) = delete;
    WindowPicture& operator=(const WindowPicture&) = delete;

    // Of the size given, made again when its size changes (what it held is then lost). False
    // when GL refuses its framebuffer, and from then on.
    bool Make(int width, int height);
    // Whether it holds pixels of that size.
    bool Made(int width, int height) const
    {
        return framebuffer_ != 0 && width == width_ && height == height_;
    }
    bool Refused() const { return refused_; }
    // The box's pixels from the framebuffer drawn into into the picture, and back.
    void Take(const PixelBox& box);
    void CopyIn(const PixelBox& box);
    // Frees the framebuffer; the context must still be current.
    void Delete();

private:
    void Copy(GLuint from, GLuint to, const PixelBox& box);

    FramebufferCalls fbo_;
    // The framebuffer and its colour buffer; none while the names are 0.
    GLuint framebuffer_ = 0;
    GLuint color_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool refused_ = false;
};

} // namespace Engine
